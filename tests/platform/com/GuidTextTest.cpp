#include <objbase.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{
constexpr GUID sample = com::guidLiteral("{6A1F0C2E-3B4D-4E5F-8A9B-0C1D2E3F4A5B}");

// Each field in its place, read big-endian from the text, when compiling too.
static_assert(sample.Data1 == 0x6A1F0C2E && sample.Data2 == 0x3B4D && sample.Data3 == 0x4E5F);
static_assert(sample.Data4[0] == 0x8A && sample.Data4[1] == 0x9B && sample.Data4[2] == 0x0C &&
              sample.Data4[7] == 0x5B);
static_assert(!com::parseGuid("{6A1F0C2E3B4D4E5F8A9B0C1D2E3F4A5B}"));

TEST(GuidTextTest, TextRoundTrip)
{
    wchar_t text[CHARS_IN_GUID];
    ASSERT_EQ(CHARS_IN_GUID, StringFromGUID2(sample, text, CHARS_IN_GUID));
    EXPECT_STREQ(L"{6A1F0C2E-3B4D-4E5F-8A9B-0C1D2E3F4A5B}", text);
    CLSID clsid{};
    ASSERT_EQ(S_OK, CLSIDFromString(text, &clsid));
    EXPECT_EQ(sample, clsid);
    IID iid{};
    ASSERT_EQ(S_OK, IIDFromString(L"{6a1f0c2e-3b4d-4e5f-8a9b-0c1d2e3f4a5b}", &iid));
    EXPECT_EQ(sample, iid);

    LPOLESTR allocated = nullptr;
    ASSERT_EQ(S_OK, StringFromCLSID(sample, &allocated));
    EXPECT_STREQ(text, allocated);
    CoTaskMemFree(allocated);
}

TEST(GuidTextTest, ShortBufferWritesNothing)
{
    wchar_t text[CHARS_IN_GUID - 1] = L"unchanged";
    EXPECT_EQ(0, StringFromGUID2(sample, text, CHARS_IN_GUID - 1));
    EXPECT_STREQ(L"unchanged", text);
}

// The same parser reads the identifiers of interfaces when compiling and the
// texts given at run time: narrow and wide, each refuses these.
TEST(GuidTextTest, MalformedTextIsRefused)
{
    const std::string cases[] = {
        "",
        "6A1F0C2E-3B4D-4E5F-8A9B-0C1D2E3F4A5B",
        "{6A1F0C2E-3B4D-4E5F-8A9B-0C1D2E3F4A5B",
        "6A1F0C2E-3B4D-4E5F-8A9B-0C1D2E3F4A5B}",
        "{6A1F0C2E-3B4D-4E5F-8A9B-0C1D2E3F4A5B}x",
        "{6A1F0C2E-3B4D-4E5F-8A9B0-C1D2E3F4A5B}",
        "{6A1F0C2E 3B4D-4E5F-8A9B-0C1D2E3F4A5B}",
        "{6A1F0C2G-3B4D-4E5F-8A9B-0C1D2E3F4A5B}",
        "{6A1F0C2E3B4D4E5F8A9B0C1D2E3F4A5B}",
        "{6A1F0C2E-3B4D-4E5F-8A9B-0C1D2E3F4A5B-}",
        "(6A1F0C2E-3B4D-4E5F-8A9B-0C1D2E3F4A5B)",
        "{+A1F0C2E-3B4D-4E5F-8A9B-0C1D2E3F4A5B}",
        "Halcyra.QELEngine.1",
    };
    for (const std::string& narrow : cases)
    {
        EXPECT_EQ(std::nullopt, com::parseGuid(narrow)) << narrow;
        const std::wstring text(narrow.begin(), narrow.end());
        CLSID clsid = sample;
        EXPECT_EQ(CO_E_CLASSSTRING, CLSIDFromString(text.c_str(), &clsid)) << narrow;
        EXPECT_EQ(sample, clsid) << "a failed parse leaves the result alone";
        IID iid{};
        EXPECT_EQ(E_INVALIDARG, IIDFromString(text.c_str(), &iid)) << narrow;
    }
    EXPECT_EQ(sample, com::parseGuid("{6a1f0c2e-3b4d-4e5f-8a9b-0c1d2e3f4a5b}"));
}

TEST(GuidTextTest, NullTextIsTheNullGuid)
{
    CLSID clsid = sample;
    EXPECT_EQ(S_OK, CLSIDFromString(nullptr, &clsid));
    EXPECT_EQ(GUID{}, clsid);
    EXPECT_EQ(E_INVALIDARG, CLSIDFromString(L"{}", nullptr));
}
} // namespace
