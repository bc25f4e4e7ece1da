#include <oleauto.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <thread>

namespace
{
TEST(RuntimeTest, InitialisationCountsPerThread)
{
    EXPECT_EQ(S_OK, CoInitialize(nullptr));
    EXPECT_EQ(S_FALSE, CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    std::thread(
        []
        {
            EXPECT_EQ(S_OK, CoInitialize(nullptr));
            CoUninitialize();
        })
        .join();
    CoUninitialize();
    EXPECT_EQ(S_FALSE, CoInitialize(nullptr)) << "one initialisation is still open";
    CoUninitialize();
    CoUninitialize();
    CoUninitialize(); // more than were made: ignored
    EXPECT_EQ(S_OK, CoInitialize(nullptr));
    CoUninitialize();
}

TEST(RuntimeTest, BstrKeepsItsLengthAndNulls)
{
    BSTR text = SysAllocString(L"Qelvane");
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(7u, SysStringLen(text));
    EXPECT_EQ(7u * sizeof(OLECHAR), SysStringByteLen(text));
    EXPECT_STREQ(L"Qelvane", text);
    SysFreeString(text);

    const OLECHAR withNull[] = {L'a', L'\0', L'b'};
    BSTR inner = SysAllocStringLen(withNull, 3);
    EXPECT_EQ(3u, SysStringLen(inner));
    EXPECT_EQ(0, std::wmemcmp(withNull, inner, 3));
    EXPECT_EQ(L'\0', inner[3]);
    SysFreeString(inner);

    BSTR zeroed = SysAllocStringLen(nullptr, 4);
    EXPECT_EQ(4u, SysStringLen(zeroed));
    EXPECT_EQ(0u, std::wcslen(zeroed));
    SysFreeString(zeroed);

    BSTR empty = SysAllocString(L"");
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(0u, SysStringLen(empty));
    SysFreeString(empty);

    EXPECT_EQ(nullptr, SysAllocString(nullptr));
    EXPECT_EQ(0u, SysStringLen(nullptr));
    SysFreeString(nullptr);
}

TEST(RuntimeTest, TaskMemory)
{
    auto* memory = static_cast<char*>(CoTaskMemAlloc(16));
    ASSERT_NE(nullptr, memory);
    memory[15] = 'x';
    CoTaskMemFree(memory);
    CoTaskMemFree(nullptr);
}
} // namespace
