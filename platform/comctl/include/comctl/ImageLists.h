// What an image list holds, for dumps and tests.
#pragma once

#include <commctrl.h>

#include <string>
#include <vector>

namespace comctl
{
// The images of a list in order, each named as user::headless::imageName names it
// ("icon 6012"), or "image" for one that was not loaded from a resource.
WINCOMMCTRLAPI std::vector<std::wstring> imageListNames(HIMAGELIST list);
} // namespace comctl
