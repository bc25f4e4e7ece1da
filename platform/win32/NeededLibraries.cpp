#include "NeededLibraries.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win32::detail
{
namespace
{
// The file read by position, each table with one call: modules are loaded in numbers, and a
// seek and a buffered read per entry cost more system calls than the loading itself.
class ObjectFile
{
public:
    explicit ObjectFile(const std::string& path) : m_fd(open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        struct stat status = {};
        if (m_fd >= 0 && fstat(m_fd, &status) == 0)
            m_size = static_cast<std::uint64_t>(status.st_size);
    }
    ~ObjectFile()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    ObjectFile(const ObjectFile&) = delete;
    ObjectFile& operator=(const ObjectFile&) = delete;

    // Up to count entries at offset, as many as the file holds there; none when it cannot be
    // read. A damaged header may give any offset and count, so the file's size bounds them.
    template <typename T>
    std::vector<T> readTable(std::uint64_t offset, std::uint64_t count) const
    {
        const std::uint64_t room = offset < m_size ? (m_size - offset) / sizeof(T) : 0;
        std::vector<T> table(std::min(count, room));
        auto* bytes = reinterpret_cast<char*>(table.data());
        std::size_t size = table.size() * sizeof(T);
        while (size > 0)
        {
            const ssize_t result = pread(m_fd, bytes, size, static_cast<off_t>(offset));
            if (result < 0 && errno == EINTR)
                continue;
            if (result <= 0)
                return {};
            bytes += result;
            size -= static_cast<std::size_t>(result);
            offset += static_cast<std::uint64_t>(result);
        }
        return table;
    }

private:
    int m_fd;
    std::uint64_t m_size = 0;
};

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
    const ObjectFile file(path);
    const auto headers = file.readTable<ElfW(Ehdr)>(0, 1);
    if (headers.empty() || !isNativeObject(headers.front()))
        return {};
    const ElfW(Ehdr)& header = headers.front();

    std::vector<ElfW(Phdr)> loads;
    ElfW(Phdr) dynamic{};
    const auto segments = file.readTable<ElfW(Phdr)>(header.e_phoff, header.e_phnum);
    if (segments.size() != header.e_phnum)
        return {};
    for (const ElfW(Phdr) & segment : segments)
    {
        if (segment.p_type == PT_LOAD)
            loads.push_back(segment);
        else if (segment.p_type == PT_DYNAMIC)
            dynamic = segment;
    }

    std::vector<std::uint64_t> neededOffsets;
    std::uint64_t tableAddress = 0;
    std::uint64_t tableSize = 0;
    for (const ElfW(Dyn) & entry :
         file.readTable<ElfW(Dyn)>(dynamic.p_offset, dynamic.p_filesz / sizeof(ElfW(Dyn))))
    {
        if (entry.d_tag == DT_NULL)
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
    std::vector<char> table;
    for (const ElfW(Phdr) & segment : loads)
    {
        if (tableAddress < segment.p_vaddr || tableAddress >= segment.p_vaddr + segment.p_filesz)
            continue;
        table = file.readTable<char>(tableAddress - segment.p_vaddr + segment.p_offset, tableSize);
        if (table.size() != tableSize)
            return {};
        break;
    }

    std::vector<std::string> needed;
    for (const std::uint64_t offset : neededOffsets)
        if (offset < table.size())
            needed.emplace_back(table.data() + offset,
                                strnlen(table.data() + offset, table.size() - offset));
    return needed;
}
} // namespace win32::detail
