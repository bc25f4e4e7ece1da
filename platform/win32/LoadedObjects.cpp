#include "LoadedObjects.h"

#include "wcrt.h"
#include "win32/utf8.h"

#include <climits>
#include <elf.h>
#include <functional>
#include <link.h>
#include <map>
#include <mutex>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace win32::detail
{
namespace
{
struct Segment
{
    std::uintptr_t start;
    std::uintptr_t end;
};

struct ObjectInfo
{
    std::uintptr_t base = 0;
    std::vector<Segment> segments;
    const char* name = "";
    bool isExecutable = false;
    // How many objects the loader has unloaded so far.
    unsigned long long unloads = 0;
};

void forEachObject(const std::function<bool(const ObjectInfo&)>& visit)
{
    auto callback = [](dl_phdr_info* info, std::size_t, void* data) -> int
    {
        ObjectInfo object;
        static const long pageSize = sysconf(_SC_PAGESIZE);
        object.segments.reserve(info->dlpi_phnum);
        bool first = true;
        for (int i = 0; i < info->dlpi_phnum; ++i)
        {
            const ElfW(Phdr)& header = info->dlpi_phdr[i];
            if (header.p_type != PT_LOAD)
                continue;
            const std::uintptr_t start = info->dlpi_addr + header.p_vaddr;
            object.segments.push_back({start, start + header.p_memsz});
            if (first)
                object.base = start & ~static_cast<std::uintptr_t>(pageSize - 1);
            first = false;
        }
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
        if (info.unloads != m_unloads)
        {
            m_files.clear();
            m_unloads = info.unloads;
        }
        auto [found, added] = m_files.try_emplace({info.base, info.name});
        if (added)
        {
            found->second.path = canonicalPath(info.name);
            found->second.fileName = fileNameOf(found->second.path);
        }
        return found->second;
    }

private:
    std::mutex m_mutex;
    unsigned long long m_unloads = 0;
    std::map<std::pair<std::uintptr_t, std::string>, ObjectFile> m_files;
};

LoadedObject toLoadedObject(const ObjectInfo& info)
{
    static ObjectFiles files;
    static const ObjectFile executable{executablePath(), fileNameOf(executablePath())};
    ObjectFile file = info.isExecutable ? executable : files.of(info);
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
} // namespace

bool LoadedObject::isNamed(std::wstring_view name) const
{
    // Case folding keeps each character one character.
    return fileName.size() == name.size() &&
           _wcsicmp(fileName.c_str(), std::wstring(name).c_str()) == 0;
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
    for (LoadedObject& object : loadedObjects())
        if (!object.isExecutable && object.isNamed(wanted))
            return std::move(object);
    return std::nullopt;
}

std::optional<LoadedObject> objectAt(const void* address)
{
    const auto wanted = reinterpret_cast<std::uintptr_t>(address);
    std::optional<LoadedObject> found;
    forEachObject(
        [&](const ObjectInfo& info)
        {
            for (const Segment& segment : info.segments)
            {
                if (wanted >= segment.start && wanted < segment.end)
                {
                    found = toLoadedObject(info);
                    return true;
                }
            }
            return false;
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
