// The handlers that the headless stand-in consults.
#pragma once

#include "user/Headless.h"

namespace user::headless
{
// True when the idle handler gave the thread something to do.
bool runIdleHandler();
UINT answerPopupMenu(const PopupMenuRequest& request);
} // namespace user::headless
