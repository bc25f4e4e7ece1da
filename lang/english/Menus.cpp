// The menus of the language module: the result tree's context menu (7137).
#include "Resources.h"

#include <windows.h>

#include <iterator>

namespace velmorra
{
namespace
{
constexpr QelvaneMenuItem kTreeCommands[] = {{MF_STRING, 32807, L"&Zoom to Selection", nullptr, 0}};
constexpr QelvaneMenuItem kTreeMenu[] = {
    {MF_POPUP, 0, L"Result", kTreeCommands, std::size(kTreeCommands)}};
constexpr QelvaneMenu kMenus[] = {{7137, kTreeMenu, std::size(kTreeMenu)}};

} // namespace

std::span<const QelvaneMenu> menus()
{
    return kMenus;
}
} // namespace velmorra
