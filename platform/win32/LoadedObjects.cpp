#include "LoadedObjects.h"

#include "wcrt.h"
#include "win32/utf8.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <elf.h>
#include <fcntl.h>
#include <functional>
#include <link.h>
#include <mutex>
#include <span>
#include <system_error>
#include <unistd.h>
#include <unordered_map>
#include <utility>

namespace win32::detail
{
namespace
{
struct ObjectInfo
{
    std::uintptr_t base = 0;
    // Where its segments were loaded, and their program headers.
    std::uintptr_t address = 0;
    std::span<const ElfW(Phdr)> headers;
    const char* name = "";
    bool isExecutable = false;
    // How many objects the loader has unloaded so far.
    unsigned long long unloads = 0;

    bool contains(std::uintptr_t wanted) const
    {
        for (const ElfW(Phdr) & header : headers)
        {
            const std::uintptr_t start = address + header.p_vaddr;
            if (header.p_type == PT_LOAD && wanted >= start && wanted < start + header.p_memsz)
                return true;
        }
        return false;
    }
};

void forEachObject(const std::function<bool(const ObjectInfo&)>& visit)
{
    auto callback = [](dl_phdr_info* info, std::size_t, void* data) -> int
    {
        static const long pageSize = sysconf(_SC_PAGESIZE);
        ObjectInfo object;
        object.address = info->dlpi_addr;
        object.headers = {info->dlpi_phdr, info->dlpi_phnum};
        const auto first =
            std::find_if(object.headers.begin(), object.headers.end(),
                         [](const ElfW(Phdr) & header) { return header.p_type == PT_LOAD; });
        if (first != object.headers.end())
            object.base =
                (info->dlpi_addr + first->p_vaddr) & ~static_cast<std::uintptr_t>(pageSize - 1);
        object.name = info->dlpi_name ? info->dlpi_name : "";
        // Only the executable carries no name.
        object.isExecutable = *object.name == 0;
        object.unloads = info->dlpi_subs;
        auto& visitor = *static_cast<const std::function<bool(const ObjectInfo&)>*>(data);
        return visitor(object) ? 1 : 0;
    };
    dl_iterate_phdr(callback, const_cast<void*>(static_cast<const void*>(&visit)));
}

std::wstring fileNameOf(const std::string& path)
{
    return fromUtf8(std::string_view(path).substr(path.rfind('/') + 1));
}

// Module names compare without regard to case, as Windows compares them; case folding keeps
// each character one character.
bool sameModuleName(const std::wstring& fileName, const std::wstring& name)
{
    return fileName.size() == name.size() && _wcsicmp(fileName.c_str(), name.c_str()) == 0;
}

// A loaded object's file: its canonical path and the last part of it.
struct ObjectFile
{
    std::string path;
    std::wstring fileName;
};

// The files of the loaded libraries by start address and loader's name: resolving one reads
// each of its folders' links, and module lookups walk every library each time. An unload
// forgets them all, so that a library loaded later at the same address is resolved anew.
class ObjectFiles
{
public:
    ObjectFile of(const ObjectInfo& info)
    {
        const std::lock_guard lock(m_mutex);
        return fileOf(info);
    }

    // Whether the object's file has that name, without copying its file's names.
    bool isNamed(const ObjectInfo& info, const std::wstring& name)
    {
        const std::lock_guard lock(m_mutex);
        return sameModuleName(fileOf(info).fileName, name);
    }

private:
    // The caller holds the mutex.
    const ObjectFile& fileOf(const ObjectInfo& info)
    {
        if (info.unloads != m_unloads)
        {
            m_files.clear();
            m_unloads = info.unloads;
        }
        // No two objects in memory start at the same address.
        auto [found, added] = m_files.try_emplace(info.base);
        Entry& entry = found->second;
        if (added || entry.loaderName != info.name)
        {
            entry.loaderName = info.name;
            entry.file.path = canonicalPath(info.name);
            entry.file.fileName = fileNameOf(entry.file.path);
        }
        return entry.file;
    }

    struct Entry
    {
        std::string loaderName;
        ObjectFile file;
    };

    std::mutex m_mutex;
    unsigned long long m_unloads = 0;
    std::unordered_map<std::uintptr_t, Entry> m_files;
};

ObjectFiles& objectFiles()
{
    static ObjectFiles files;
    return files;
}

LoadedObject toLoadedObject(const ObjectInfo& info)
{
    static const ObjectFile executable{executablePath(), fileNameOf(executablePath())};
    ObjectFile file = info.isExecutable ? executable : objectFiles().of(info);
    LoadedObject object;
    object.module = reinterpret_cast<HMODULE>(info.base);
    object.isExecutable = info.isExecutable;
    object.path = std::move(file.path);
    object.fileName = std::move(file.fileName);
    return object;
}

// The executable and the libraries; the kernel's virtual objects have no file.
bool hasFile(const ObjectInfo& info)
{
    return info.isExecutable || *info.name == '/' || *info.name == '.';
}

// The kernel names an open file by its resolved path: three calls, where resolving the path
// part by part reads the link of every folder on the way. Nothing when /proc cannot tell.
std::optional<std::string> resolvedByKernel(const std::filesystem::path& path)
{
    const int fd = open(path.c_str(), O_PATH | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char resolved[PATH_MAX];
    const ssize_t length = readlink(link, resolved, sizeof resolved);
    close(fd);
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof resolved) || resolved[0] != '/')
        return std::nullopt;
    std::string text(resolved, static_cast<std::size_t>(length));
    // Removed since it was opened.
    if (text.ends_with(" (deleted)"))
        return std::nullopt;
    return text;
}
} // namespace

bool LoadedObject::isNamed(std::wstring_view name) const
{
    return sameModuleName(fileName, std::wstring(name));
}

std::string executablePath()
{
    // The executable's file stays the same for the life of the process.
    static const std::string cached = []
    {
        char path[PATH_MAX];
        const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
        return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
    }();
    return cached;
}

std::string canonicalPath(const std::filesystem::path& path)
{
    if (std::optional<std::string> resolved = resolvedByKernel(path))
        return std::move(*resolved);
    std::error_code error;
    const auto canonical =
        std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    return error ? path.string() : canonical.string();
}

std::vector<LoadedObject> loadedObjects()
{
    std::vector<LoadedObject> objects;
    forEachObject(
        [&](const ObjectInfo& info)
        {
            if (hasFile(info))
                objects.push_back(toLoadedObject(info));
            return false;
        });
    return objects;
}

std::optional<LoadedObject> findLoaded(const std::string& fileName)
{
    const std::wstring wanted = fromUtf8(fileName);
    std::optional<LoadedObject> found;
    forEachObject(
        [&](const ObjectInfo& info)
        {
            if (info.isExecutable || !hasFile(info) || !objectFiles().isNamed(info, wanted))
                return false;
            found = toLoadedObject(info);
            return true;
        });
    return found;
}

std::optional<LoadedObject> objectAt(const void* address)
{
    const auto wanted = reinterpret_cast<std::uintptr_t>(address);
    std::optional<LoadedObject> found;
    forEachObject(
        [&](const ObjectInfo& info)
        {
            if (!info.contains(wanted))
                return false;
            found = toLoadedObject(info);
            return true;
        });
    return found;
}

std::optional<LoadedObject> objectOf(HMODULE module)
{
    const auto wanted = reinterpret_cast<std::uintptr_t>(module);
    if (wanted == 0)
        return std::nullopt;
    std::optional<LoadedObject> found;
    forEachObject(
        [&](const ObjectInfo& info)
        {
            if (info.base != wanted || !hasFile(info))
                return false;
            found = toLoadedObject(info);
            return true;
        });
    return found;
}
} // namespace win32::detail
