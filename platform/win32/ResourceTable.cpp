#include "ResourceTable.h"

#include "winbase.h"

namespace win32
{
const QelvaneResourceTable* resourceTableOf(HINSTANCE module)
{
    if (!module)
        return nullptr;
    const auto function = reinterpret_cast<QelvaneResourcesFunction>(
        GetProcAddress(module, QELVANE_RESOURCES_EXPORT));
    return function ? function() : nullptr;
}
} // namespace win32
