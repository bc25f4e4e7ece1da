// The tables of the language module beside its strings: dialog templates, menus,
// icons, bitmaps and cursors, each sorted by ascending id without duplicates.
#pragma once

#include <win32/resources.h>

#include <span>

namespace velmorra
{
std::span<const QelvaneDialogTemplate> dialogs();
std::span<const QelvaneMenu> menus();
std::span<const QelvaneImage> icons();
std::span<const QelvaneImage> bitmaps();
std::span<const QelvaneImage> cursors();
} // namespace velmorra
