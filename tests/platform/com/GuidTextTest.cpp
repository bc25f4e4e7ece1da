#include <objbase.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr GUID sample = com::ParseGuid("{6A1F0C2E-3B4D-4E5F-8A9B-0C1D2E3F4A5B}");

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

TEST(GuidTextTest, MalformedTextIsRefused)
{
    const wchar_t* cases[] = {
        L"",
        L"6A1F0C2E-3B4D-4E5F-8A9B-0C1D2E3F4A5B",
        L"{6A1F0C2E-3B4D-4E5F-8A9B-0C1D2E3F4A5B",
        L"{6A1F0C2E-3B4D-4E5F-8A9B-0C1D2E3F4A5B}x",
        L"{6A1F0C2E-3B4D-4E5F-8A9B0-C1D2E3F4A5B}",
        L"{6A1F0C2E 3B4D-4E5F-8A9B-0C1D2E3F4A5B}",
        L"{6A1F0C2G-3B4D-4E5F-8A9B-0C1D2E3F4A5B}",
        L"Halcyra.QELEngine.1",
    };
    for (const wchar_t* text : cases)
    {
        CLSID clsid = sample;
        EXPECT_EQ(CO_E_CLASSSTRING, CLSIDFromString(text, &clsid)) << text;
        EXPECT_EQ(sample, clsid) << "a failed parse leaves the result alone";
        IID iid{};
        EXPECT_EQ(E_INVALIDARG, IIDFromString(text, &iid)) << text;
    }
}

TEST(GuidTextTest, NullTextIsTheNullGuid)
{
    CLSID clsid = sample;
    EXPECT_EQ(S_OK, CLSIDFromString(nullptr, &clsid));
    EXPECT_EQ(GUID{}, clsid);
    EXPECT_EQ(E_INVALIDARG, CLSIDFromString(L"{}", nullptr));
}
} // namespace
