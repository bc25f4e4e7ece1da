/*
 * Finds a symbol by name in one loaded ELF object by reading the hash and symbol tables in its
 * memory, where dlsym would also search the object's dependencies. loaderRecordOf turns a module's
 * start address into the loader's link_map. From that, findExport collects the table pointers,
 * walks the GNU hash table or, without one, the SysV table, and turns the match into an address.
 * Nothing is copied or cached, so the pointers hold only while the object stays loaded.
 */
#include "ModuleExports.h"

#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <link.h>

namespace win32::detail
{
namespace
{
// The tables of the object's dynamic section that a lookup by name reads.
struct SymbolTables
{
    const ElfW(Sym) * symbols = nullptr;
    const char* names = nullptr;
    const std::uint32_t* gnuHash = nullptr;
    const ElfW(Word) * sysvHash = nullptr;
    // Stays null when the object has no symbol versions; isExported then skips the version check.
    const ElfW(Half) * versions = nullptr;
};

// The loader makes the addresses in most dynamic sections absolute, but leaves read-only
// ones (the vdso's) as offsets from the object's base.
template <typename T>
const T* addressIn(const link_map& map, ElfW(Addr) address)
{
    return reinterpret_cast<const T*>(address < map.l_addr ? address + map.l_addr : address);
}

SymbolTables tablesOf(const link_map& map)
{
    SymbolTables tables;
    for (const ElfW(Dyn)* entry = map.l_ld; entry && entry->d_tag != DT_NULL; ++entry)
    {
        switch (entry->d_tag)
        {
        case DT_SYMTAB:
            tables.symbols = addressIn<ElfW(Sym)>(map, entry->d_un.d_ptr);
            break;
        case DT_STRTAB:
            tables.names = addressIn<char>(map, entry->d_un.d_ptr);
            break;
        case DT_GNU_HASH:
            tables.gnuHash = addressIn<std::uint32_t>(map, entry->d_un.d_ptr);
            break;
        case DT_HASH:
            tables.sysvHash = addressIn<ElfW(Word)>(map, entry->d_un.d_ptr);
            break;
        case DT_VERSYM:
            tables.versions = addressIn<ElfW(Half)>(map, entry->d_un.d_ptr);
            break;
        default:
            break;
        }
    }
    return tables;
}

// A definition a caller can use: not an import, not thread-local, not a hidden older
// version of the symbol.
bool isExported(const SymbolTables& tables, std::uint32_t index)
{
    const ElfW(Sym)& symbol = tables.symbols[index];
    if (symbol.st_shndx == SHN_UNDEF || ELF64_ST_TYPE(symbol.st_info) == STT_TLS)
        return false;
    const unsigned binding = ELF64_ST_BIND(symbol.st_info);
    if (binding != STB_GLOBAL && binding != STB_WEAK && binding != STB_GNU_UNIQUE)
        return false;
    // The top bit of a version entry marks it hidden: 0x8002 is version 2 hidden, 0x0002 the same
    // version as the default.
    return !tables.versions || (tables.versions[index] & 0x8000) == 0;
}

bool isNamed(const SymbolTables& tables, std::uint32_t index, const char* name)
{
    return std::strcmp(tables.names + tables.symbols[index].st_name, name) == 0 &&
           isExported(tables, index);
}

const ElfW(Sym) * findInGnuHash(const SymbolTables& tables, const char* name)
{
    // The GNU hash: times 33 plus the next byte, wrapping at 32 bits. The name "a" gives 5381 * 33
    // + 97 = 177670. Bytes are taken unsigned, or names beyond ASCII would hash differently from
    // the table.
    std::uint32_t hash = 5381;
    for (const char* c = name; *c; ++c)
        hash = hash * 33 + static_cast<unsigned char>(*c);
    const std::uint32_t bucketCount = tables.gnuHash[0];
    const std::uint32_t firstSymbol = tables.gnuHash[1];
    const std::uint32_t bloomWords = tables.gnuHash[2];
    if (bucketCount == 0)
        return nullptr;
    // Four header words come first, then the Bloom filter in address-sized words, then the buckets
    // and the chain. The filter only speeds up misses, so it is stepped over.
    const auto* buckets = reinterpret_cast<const std::uint32_t*>(
        reinterpret_cast<const ElfW(Addr)*>(tables.gnuHash + 4) + bloomWords);
    const std::uint32_t* chain = buckets + bucketCount;
    std::uint32_t index = buckets[hash % bucketCount];
    // An empty bucket holds 0. Leaving here also keeps index - firstSymbol below from wrapping
    // around.
    if (index < firstSymbol)
        return nullptr;
    for (;; ++index)
    {
        const std::uint32_t entry = chain[index - firstSymbol];
        // The lowest bit of a chain entry marks the end of the chain and is not part of the hash,
        // so both sides are compared with it set. Equal hashes still need the name compared, and a
        // hidden version of the name lets the walk go on to the next entry.
        if ((entry | 1) == (hash | 1) && isNamed(tables, index, name))
            return &tables.symbols[index];
        if (entry & 1)
            return nullptr;
    }
}

const ElfW(Sym) * findInSysvHash(const SymbolTables& tables, const char* name)
{
    std::uint32_t hash = 0;
    for (const char* c = name; *c; ++c)
    {
        hash = (hash << 4) + static_cast<unsigned char>(*c);
        // Folds the top four bits into bits 4 to 7; the next round's shift drops them from the
        // top, and the mask after the loop does so for the last character.
        hash ^= (hash >> 24) & 0xF0;
    }
    hash &= 0x0FFFFFFF;
    const ElfW(Word) bucketCount = tables.sysvHash[0];
    if (bucketCount == 0)
        return nullptr;
    const ElfW(Word)* buckets = tables.sysvHash + 2;
    const ElfW(Word)* chain = buckets + bucketCount;
    // The chain is indexed by symbol number: each element gives the next symbol of the same
    // bucket, until STN_UNDEF.
    for (ElfW(Word) index = buckets[hash % bucketCount]; index != STN_UNDEF; index = chain[index])
        if (isNamed(tables, index, name))
            return &tables.symbols[index];
    return nullptr;
}
} // namespace

const link_map* loaderRecordOf(HMODULE module)
{
    Dl_info info;
    link_map* map = nullptr;
    // dladdr1 accepts any address inside an object; comparing the base lets only the object's
    // start through as a module.
    if (!module || !dladdr1(module, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) ||
        info.dli_fbase != module)
        return nullptr;
    return map;
}

void* findExport(const link_map& object, const char* name)
{
    const SymbolTables tables = tablesOf(object);
    if (!tables.symbols || !tables.names || (!tables.gnuHash && !tables.sysvHash))
        return nullptr;
    const ElfW(Sym)* symbol =
        tables.gnuHash ? findInGnuHash(tables, name) : findInSysvHash(tables, name);
    if (!symbol)
        return nullptr;
    // Symbol values are relative to l_addr, the load offset, which need not equal the module's
    // start address.
    void* address = reinterpret_cast<void*>(object.l_addr + symbol->st_value);
    // An indirect function is its resolver; the caller wants what the resolver picks.
    if (ELF64_ST_TYPE(symbol->st_info) == STT_GNU_IFUNC)
        return reinterpret_cast<void* (*)()>(address)();
    return address;
}
} // namespace win32::detail
