/*
 * Exercises three basic services of the COM runtime: the per-thread initialisation count,
 * length-prefixed BSTR strings and the task allocator. The initialisation test depends on its
 * order of calls, as each result reveals the count left by the calls before it.
 */
#include <oleauto.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <thread>
#include <vector>

namespace
{
TEST(RuntimeTest, InitialisationCountsPerThread)
{
    EXPECT_EQ(S_OK, CoInitialize(nullptr));
    EXPECT_EQ(S_FALSE, CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    std::thread(
        []
        {
            // The first on this thread, so S_OK although the starting thread has two open.
            EXPECT_EQ(S_OK, CoInitialize(nullptr));
            CoUninitialize();
        })
        .join();
    // The count goes from 2 to 1, back to 2 with the next call, and then to 0.
    CoUninitialize();
    EXPECT_EQ(S_FALSE, CoInitialize(nullptr)) << "one initialisation is still open";
    CoUninitialize();
    CoUninitialize();
    CoUninitialize(); // more than were made: ignored
    // S_OK shows that the surplus call left the count at 0 and not below it.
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
    // Compares by count, since a string comparison would stop at the inner null.
    EXPECT_EQ(0, std::wmemcmp(withNull, inner, 3));
    EXPECT_EQ(L'\0', inner[3]);
    SysFreeString(inner);

    // Without a source the text is four zeroed characters: its stored length is 4 although wcslen
    // sees none.
    BSTR zeroed = SysAllocStringLen(nullptr, 4);
    EXPECT_EQ(4u, SysStringLen(zeroed));
    EXPECT_EQ(0u, std::wcslen(zeroed));
    SysFreeString(zeroed);

    // An empty text is an allocated string, distinct from a null one, though both report length 0.
    BSTR empty = SysAllocString(L"");
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(0u, SysStringLen(empty));
    SysFreeString(empty);

    EXPECT_EQ(nullptr, SysAllocString(nullptr));
    EXPECT_EQ(0u, SysStringLen(nullptr));
    SysFreeString(nullptr);
}

// Blocks are whole, apart, aligned for any type, and a zero-sized block is
// still a block (the sanitizer builds catch a write past a short one).
TEST(RuntimeTest, TaskMemory)
{
    constexpr std::size_t sizes[] = {1, 16, 4096, 0};
    std::vector<unsigned char*> blocks;
    for (std::size_t i = 0; i < std::size(sizes); ++i)
    {
        auto* block = static_cast<unsigned char*>(CoTaskMemAlloc(sizes[i]));
        ASSERT_NE(nullptr, block) << sizes[i] << " bytes";
        EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t));
        // Each block gets its own letter, 'a' to 'd', and is checked only after all are filled, so
        // overlapping blocks would show as a wrong letter.
        std::memset(block, static_cast<int>('a' + i), sizes[i]);
        blocks.push_back(block);
    }
    for (std::size_t i = 0; i < std::size(sizes); ++i)
    {
        const unsigned char mark = static_cast<unsigned char>('a' + i);
        EXPECT_TRUE(std::all_of(blocks[i], blocks[i] + sizes[i],
                                [&](unsigned char byte) { return byte == mark; }))
            << sizes[i] << " bytes";
        // The zero-sized block has no bytes to compare, so its address is checked to be its own.
        EXPECT_EQ(1, std::count(blocks.begin(), blocks.end(), blocks[i]));
        CoTaskMemFree(blocks[i]);
    }
    CoTaskMemFree(nullptr);
}
} // namespace
