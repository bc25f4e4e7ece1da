/*
 * Asks Windows for a module's file path and cuts paths down to their folder.
 */
#include "ModulePath.h"

#include <algorithm>
#include <iterator>

CString ModulePathOf(HMODULE module)
{
    wchar_t path[1000] = {};
    GetModuleFileNameW(module, path, static_cast<DWORD>(std::size(path) - 1));
    return path;
}

CString FolderOf(const CString& path)
{
    // ReverseFind gives -1 without a slash; raising it to 0 makes Left return an empty text.
    return path.Left(std::max(path.ReverseFind(L'/'), 0));
}
