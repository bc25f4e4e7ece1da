// String resources from a resource module.
#include "ResourceTable.h"
#include "winbase.h"
#include "winerror.h"
#include "winuser.h"

#include <algorithm>
#include <cstddef>
#include <cwchar>

namespace
{
const wchar_t* findString(const QelvaneResourceTable& table, UINT id)
{
    constexpr std::size_t stringsEnd =
        offsetof(QelvaneResourceTable, stringCount) + sizeof(QelvaneResourceTable::stringCount);
    // The table must reach past stringCount before strings and its count may be read.
    if (!win32::resourceTableHas(table, stringsEnd) || !table.strings)
        return nullptr;
    const QelvaneString* end = table.strings + table.stringCount;
    // Needs the strings in ascending order of id; the search gives the first entry not below id,
    // which may be a different one.
    const QelvaneString* found =
        std::lower_bound(table.strings, end, id,
                         [](const QelvaneString& entry, UINT wanted) { return entry.id < wanted; });
    return found != end && found->id == id ? found->text : nullptr;
}
} // namespace

extern "C" int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax)
{
    if (!buffer || bufferMax < 0)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const QelvaneResourceTable* table = win32::resourceTableOf(instance);
    const wchar_t* text = table ? findString(*table, id) : nullptr;
    // Set on success as well, so a caller can tell an empty string from a missing one, both of
    // which return 0.
    SetLastError(text    ? ERROR_SUCCESS
                 : table ? ERROR_RESOURCE_NAME_NOT_FOUND
                         : ERROR_RESOURCE_TYPE_NOT_FOUND);
    const std::size_t length = text ? std::wcslen(text) : 0;
    // With a size of 0 the buffer is storage for a pointer, not for characters. A missing string
    // stores null there.
    if (bufferMax == 0)
    {
        // The caller receives a read-only pointer to the text itself.
        *reinterpret_cast<const wchar_t**>(buffer) = text;
        return static_cast<int>(length);
    }
    // One place is kept for the zero: with bufferMax 5, "Folders" is cut to "Fold" and 4 is
    // returned.
    const std::size_t copied = std::min(length, static_cast<std::size_t>(bufferMax - 1));
    // text is null when nothing was found, but then copied is 0 and it is not touched.
    if (copied > 0)
        std::wmemcpy(buffer, text, copied);
    buffer[copied] = 0;
    return static_cast<int>(copied);
}
