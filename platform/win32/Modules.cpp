// Loading modules and finding their exports.
#include "win32/module.h"
#include "winbase.h"
#include "winerror.h"

#include "LoadedObjects.h"
#include "ModuleExports.h"
#include "ModuleTable.h"
#include "NeededLibraries.h"
#include "win32/utf8.h"

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <link.h>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;
using win32::fromUtf8;
using win32::toUtf8;
using win32::detail::canonicalPath;

namespace
{
// A file name without an extension gets ".so", as Windows appends ".dll"; a
// trailing dot says the name has no extension and wants none.
std::string withExtension(std::string name)
{
    const std::size_t slash = name.rfind('/');
    const std::string_view file = slash == std::string::npos
                                      ? std::string_view(name)
                                      : std::string_view(name).substr(slash + 1);
    if (!file.empty() && file.back() == '.')
    {
        name.pop_back();
        return name;
    }
    if (file.find('.') == std::string_view::npos)
        name += ".so";
    return name;
}

bool isFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The folders a bare module name is looked for in, in order.
std::vector<fs::path> searchFolders()
{
    std::vector<fs::path> folders;
    const std::string executable = win32::detail::executablePath();
    if (!executable.empty())
        folders.push_back(fs::path(executable).parent_path());
    std::error_code error;
    folders.push_back(fs::current_path(error));
    if (const char* path = std::getenv("PATH"))
    {
        std::string_view rest(path);
        while (!rest.empty())
        {
            const std::size_t colon = rest.find(':');
            const std::string_view folder = rest.substr(0, colon);
            if (!folder.empty())
                folders.emplace_back(std::string(folder));
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    return folders;
}

HMODULE loadByName(const std::string& name)
{
    auto& table = win32::detail::ModuleTable::instance();
    if (name.find('/') != std::string::npos)
    {
        if (!isFile(name))
        {
            win32::detail::lastLoadErrorText() = name + ": no such file";
            SetLastError(ERROR_MOD_NOT_FOUND);
            return nullptr;
        }
        return table.load(canonicalPath(name));
    }
    // A module of that name already in memory is the one a bare name means.
    if (const auto loaded = win32::detail::findLoaded(name))
        return table.load(loaded->path);
    for (const fs::path& folder : searchFolders())
    {
        const fs::path candidate = folder / name;
        if (isFile(candidate))
            return table.load(canonicalPath(candidate));
    }
    // Last, the loader's own search stands in for the system folders.
    return table.load(name);
}

// The library's own folder comes first for its dependencies and theirs: those
// found there are loaded before it, and the loader, which takes a needed
// library that is already in memory by its name, binds the library to them. A
// dependency already in memory is used wherever it came from, as on Windows.
HMODULE loadWithAlteredSearchPath(const std::string& path, std::vector<std::string>& loading)
{
    auto& table = win32::detail::ModuleTable::instance();
    loading.push_back(path);
    const fs::path folder = fs::path(path).parent_path();
    std::vector<HMODULE> dependencies;
    for (const std::string& name : win32::detail::neededLibraries(path))
    {
        if (win32::detail::findLoaded(name))
            continue;
        // Most needed libraries are the system's, not beside the library: a look for the file
        // costs less than resolving its path.
        const fs::path file = folder / name;
        if (!isFile(file))
            continue;
        const std::string candidate = canonicalPath(file);
        if (std::find(loading.begin(), loading.end(), candidate) != loading.end())
            continue;
        if (HMODULE dependency = loadWithAlteredSearchPath(candidate, loading))
            dependencies.push_back(dependency);
    }
    const HMODULE module = table.load(path);
    // The library now holds its dependencies itself.
    for (HMODULE dependency : dependencies)
        table.free(dependency);
    return module;
}

} // namespace

namespace win32
{
HMODULE moduleFromAddress(const void* address)
{
    Dl_info info;
    return address && dladdr(address, &info) ? static_cast<HMODULE>(info.dli_fbase) : nullptr;
}

std::string lastLoadError()
{
    return detail::lastLoadErrorText();
}
} // namespace win32

extern "C"
{
    HMODULE LoadLibraryW(LPCWSTR fileName)
    {
        if (!fileName || !*fileName)
        {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        return loadByName(withExtension(toUtf8(fileName)));
    }

    HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE reserved, DWORD flags)
    {
        if (reserved || (flags & ~static_cast<DWORD>(LOAD_WITH_ALTERED_SEARCH_PATH)) != 0)
        {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        if (!flags || !fileName || !*fileName)
            return LoadLibraryW(fileName);
        // The altered search path concerns a library named by its path.
        const std::string name = withExtension(toUtf8(fileName));
        if (name.find('/') == std::string::npos || !isFile(name))
            return loadByName(name);
        std::vector<std::string> loading;
        return loadWithAlteredSearchPath(canonicalPath(name), loading);
    }

    HMODULE GetModuleHandleW(LPCWSTR moduleName)
    {
        const auto objects = win32::detail::loadedObjects();
        if (!moduleName)
        {
            for (const auto& object : objects)
                if (object.isExecutable)
                    return object.module;
            SetLastError(ERROR_MOD_NOT_FOUND);
            return nullptr;
        }
        // The name as given or with the extension LoadLibraryW would add.
        const std::string given = toUtf8(moduleName);
        const std::string name = withExtension(given);
        if (name.find('/') != std::string::npos)
        {
            const std::string path = canonicalPath(name);
            const std::string givenPath = canonicalPath(given);
            for (const auto& object : objects)
                if (object.path == path || object.path == givenPath)
                    return object.module;
        }
        else
        {
            const std::wstring wideName = fromUtf8(name);
            const std::wstring wideGiven = fromUtf8(given);
            for (const auto& object : objects)
                if (object.isNamed(wideName) || object.isNamed(wideGiven))
                    return object.module;
        }
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }

    DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size)
    {
        const auto object = module ? win32::detail::objectOf(module)
                                   : win32::detail::objectOf(GetModuleHandleW(nullptr));
        if (!object)
        {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return 0;
        }
        if (!fileName || size == 0)
        {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        const std::wstring path = fromUtf8(object->path);
        if (path.size() >= size)
        {
            // Truncated to the buffer, null-terminated, and the full size returned.
            path.copy(fileName, size - 1);
            fileName[size - 1] = 0;
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return size;
        }
        path.copy(fileName, path.size());
        fileName[path.size()] = 0;
        SetLastError(ERROR_SUCCESS);
        return static_cast<DWORD>(path.size());
    }

    FARPROC GetProcAddress(HMODULE module, LPCSTR procName)
    {
        if (!procName || IS_INTRESOURCE(procName))
        {
            SetLastError(ERROR_PROC_NOT_FOUND);
            return nullptr;
        }
        const link_map* object = win32::detail::loaderRecordOf(module);
        if (!object)
        {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return nullptr;
        }
        void* symbol = win32::detail::findExport(*object, procName);
        if (!symbol)
        {
            SetLastError(ERROR_PROC_NOT_FOUND);
            return nullptr;
        }
        return reinterpret_cast<FARPROC>(symbol);
    }

    BOOL FreeLibrary(HMODULE module)
    {
        if (win32::detail::ModuleTable::instance().free(module))
            return TRUE;
        // A module the loader brought in with the program keeps the loader's own
        // reference, as Windows keeps a statically linked library.
        if (module && win32::detail::objectOf(module))
            return TRUE;
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
}
