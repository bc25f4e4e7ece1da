// The English string table of the language module.
#pragma once

#include <win32/resources.h>

#include <span>

namespace velmorra
{
// Sorted by ascending id, without duplicates.
std::span<const QelvaneString> strings();
} // namespace velmorra
