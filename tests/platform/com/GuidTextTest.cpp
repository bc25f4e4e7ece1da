/*
 * Checks the conversion between GUIDs and their text in both directions. A sample is parsed while
 * compiling and serves as the reference value for the run-time functions, which must format it and
 * read it back. The rest covers refusals: short buffers, malformed text and null arguments, with
 * attention to what the output holds afterwards.
 */
#include <objbase.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{
constexpr GUID kSample = com::guidLiteral("{6A1F0C2E-3B4D-4E5F-8A9B-0C1D2E3F4A5B}");

// Each field in its place, read big-endian from the text, when compiling too.
static_assert(kSample.Data1 == 0x6A1F0C2E && kSample.Data2 == 0x3B4D && kSample.Data3 == 0x4E5F);
// The fourth group, 8A9B, fills bytes 0 and 1; the last group starts at byte 2 with 0C and ends at
// byte 7 with 5B.
static_assert(kSample.Data4[0] == 0x8A && kSample.Data4[1] == 0x9B && kSample.Data4[2] == 0x0C &&
              kSample.Data4[7] == 0x5B);
static_assert(!com::parseGuid("{6A1F0C2E3B4D4E5F8A9B0C1D2E3F4A5B}"));

TEST(GuidTextTest, TextRoundTrip)
{
    // Room for 32 digits, 4 hyphens, 2 braces and the terminating null, which the returned count
    // includes.
    wchar_t text[CHARS_IN_GUID];
    ASSERT_EQ(CHARS_IN_GUID, StringFromGUID2(kSample, text, CHARS_IN_GUID));
    EXPECT_STREQ(L"{6A1F0C2E-3B4D-4E5F-8A9B-0C1D2E3F4A5B}", text);
    CLSID clsid{};
    ASSERT_EQ(S_OK, CLSIDFromString(text, &clsid));
    EXPECT_EQ(kSample, clsid);
    IID iid{};
    ASSERT_EQ(S_OK, IIDFromString(L"{6a1f0c2e-3b4d-4e5f-8a9b-0c1d2e3f4a5b}", &iid));
    EXPECT_EQ(kSample, iid);

    LPOLESTR allocated = nullptr;
    ASSERT_EQ(S_OK, StringFromCLSID(kSample, &allocated));
    EXPECT_STREQ(text, allocated);
    CoTaskMemFree(allocated);
}

TEST(GuidTextTest, ShortBufferWritesNothing)
{
    // One character short, so the text would fit but its terminator would not.
    wchar_t text[CHARS_IN_GUID - 1] = L"unchanged";
    EXPECT_EQ(0, StringFromGUID2(kSample, text, CHARS_IN_GUID - 1));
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
        // Widening character by character is enough because the cases are plain ASCII.
        const std::wstring text(narrow.begin(), narrow.end());
        CLSID clsid = kSample;
        EXPECT_EQ(CO_E_CLASSSTRING, CLSIDFromString(text.c_str(), &clsid)) << narrow;
        EXPECT_EQ(kSample, clsid) << "a failed parse leaves the result alone";
        IID iid{};
        // The same refusal has another code here: E_INVALIDARG, where CLSIDFromString gives
        // CO_E_CLASSSTRING.
        EXPECT_EQ(E_INVALIDARG, IIDFromString(text.c_str(), &iid)) << narrow;
    }
    EXPECT_EQ(kSample, com::parseGuid("{6a1f0c2e-3b4d-4e5f-8a9b-0c1d2e3f4a5b}"));
}

TEST(GuidTextTest, NullTextIsTheNullGuid)
{
    // Starts as a non-null GUID, so the result shows that it was really zeroed.
    CLSID clsid = kSample;
    EXPECT_EQ(S_OK, CLSIDFromString(nullptr, &clsid));
    EXPECT_EQ(GUID{}, clsid);
    // The text is malformed too, yet the code is that for a bad argument, so the missing
    // destination takes precedence.
    EXPECT_EQ(E_INVALIDARG, CLSIDFromString(L"{}", nullptr));
}
} // namespace
