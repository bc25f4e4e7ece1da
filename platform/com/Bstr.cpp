// BSTR memory: [unused 4 bytes][byte length, 4 bytes][characters][null]. The
// header is 8 bytes so that the characters stay 8-byte aligned.
#include <oleauto.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>

namespace
{
constexpr std::size_t kHeaderSize = 8;

unsigned char* blockOf(BSTR text)
{
    // Undoes the offset added in SysAllocStringLen, so text must come from there and must not be
    // null; callers test that first.
    return reinterpret_cast<unsigned char*>(text) - kHeaderSize;
}
} // namespace

extern "C" BSTR SysAllocString(const OLECHAR* text)
{
    if (text == nullptr)
        return nullptr;
    return SysAllocStringLen(text, static_cast<UINT>(std::wcslen(text)));
}

extern "C" BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
    const std::size_t bytes = static_cast<std::size_t>(length) * sizeof(OLECHAR);
    // The prefix holds 32 bits. If OLECHAR takes 4 bytes, a length of 0x40000000 gives 0x100000000
    // bytes, one more than fits, and is refused.
    if (bytes > std::numeric_limits<DWORD>::max())
        return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(kHeaderSize + bytes + sizeof(OLECHAR)));
    if (block == nullptr)
        return nullptr;
    const auto byteLength = static_cast<DWORD>(bytes);
    // Lands at offset 4, directly before the characters.
    std::memcpy(block + kHeaderSize - sizeof(DWORD), &byteLength, sizeof byteLength);
    auto* characters = reinterpret_cast<BSTR>(block + kHeaderSize);
    // Copies by length, so embedded nulls survive; a null text yields a zeroed buffer for the
    // caller to fill.
    if (text != nullptr)
        std::wmemcpy(characters, text, length);
    else
        std::wmemset(characters, L'\0', length);
    // The terminator is not part of the stored byte length.
    characters[length] = L'\0';
    return characters;
}

extern "C" UINT SysStringByteLen(BSTR text)
{
    if (text == nullptr)
        return 0;
    DWORD byteLength = 0;
    std::memcpy(&byteLength, blockOf(text) + kHeaderSize - sizeof(DWORD), sizeof byteLength);
    return byteLength;
}

extern "C" UINT SysStringLen(BSTR text)
{
    // Read from the prefix rather than by scanning, so embedded nulls count; null gives 0.
    return SysStringByteLen(text) / static_cast<UINT>(sizeof(OLECHAR));
}

extern "C" void SysFreeString(BSTR text)
{
    if (text != nullptr)
        std::free(blockOf(text));
}
