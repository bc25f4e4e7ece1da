#include "NeededLibraries.h"

#include <cstdint>
#include <cstring>
#include <elf.h>
#include <fstream>
#include <link.h>

namespace win32::detail
{
namespace
{
template <typename T>
bool readAt(std::ifstream& file, std::uint64_t offset, T& value)
{
    file.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(file.read(reinterpret_cast<char*>(&value), sizeof value));
}

bool isNativeObject(const ElfW(Ehdr) & header)
{
    constexpr unsigned char nativeClass = __ELF_NATIVE_CLASS == 64 ? ELFCLASS64 : ELFCLASS32;
    constexpr unsigned char nativeOrder =
        __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
           header.e_ident[EI_CLASS] == nativeClass && header.e_ident[EI_DATA] == nativeOrder &&
           header.e_phentsize == sizeof(ElfW(Phdr));
}
} // namespace

std::vector<std::string> neededLibraries(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    ElfW(Ehdr) header;
    if (!readAt(file, 0, header) || !isNativeObject(header))
        return {};

    std::vector<ElfW(Phdr)> loads;
    ElfW(Phdr) dynamic{};
    for (unsigned i = 0; i < header.e_phnum; ++i)
    {
        ElfW(Phdr) segment;
        if (!readAt(file, header.e_phoff + i * sizeof segment, segment))
            return {};
        if (segment.p_type == PT_LOAD)
            loads.push_back(segment);
        else if (segment.p_type == PT_DYNAMIC)
            dynamic = segment;
    }

    std::vector<std::uint64_t> neededOffsets;
    std::uint64_t tableAddress = 0;
    std::uint64_t tableSize = 0;
    for (std::uint64_t i = 0; i < dynamic.p_filesz / sizeof(ElfW(Dyn)); ++i)
    {
        ElfW(Dyn) entry;
        if (!readAt(file, dynamic.p_offset + i * sizeof entry, entry) || entry.d_tag == DT_NULL)
            break;
        if (entry.d_tag == DT_NEEDED)
            neededOffsets.push_back(entry.d_un.d_val);
        else if (entry.d_tag == DT_STRTAB)
            tableAddress = entry.d_un.d_ptr;
        else if (entry.d_tag == DT_STRSZ)
            tableSize = entry.d_un.d_val;
    }

    // The string table is named by its address in memory; its place in the
    // file is found through the segment that loads it.
    std::string table;
    for (const ElfW(Phdr) & segment : loads)
    {
        if (tableAddress < segment.p_vaddr || tableAddress >= segment.p_vaddr + segment.p_filesz)
            continue;
        table.resize(tableSize);
        file.seekg(static_cast<std::streamoff>(tableAddress - segment.p_vaddr + segment.p_offset));
        if (!file.read(table.data(), static_cast<std::streamsize>(tableSize)))
            return {};
        break;
    }

    std::vector<std::string> needed;
    for (const std::uint64_t offset : neededOffsets)
        if (offset < table.size())
            needed.emplace_back(table.c_str() + offset);
    return needed;
}
} // namespace win32::detail
