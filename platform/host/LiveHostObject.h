// Counts the host's COM objects, so that tests can check that every one of
// them is released.
#pragma once

#include <windows.h>

namespace vortell
{
class LiveHostObject
{
public:
    LiveHostObject();
    LiveHostObject(const LiveHostObject&) = delete;
    LiveHostObject& operator=(const LiveHostObject&) = delete;
    ~LiveHostObject();

    static LONG count();
};
} // namespace vortell
