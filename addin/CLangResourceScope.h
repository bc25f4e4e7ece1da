// Makes the language resource module the source of the add-in's texts for the life of the
// scope and restores the previous source at its end. Scopes do not nest: one begun
// inside another changes nothing.
#pragma once

#include <windows.h>

class CLangResourceScope
{
public:
    CLangResourceScope();
    ~CLangResourceScope();
    CLangResourceScope(const CLangResourceScope&) = delete;
    CLangResourceScope& operator=(const CLangResourceScope&) = delete;

    bool IsActive() const { return m_active; }

private:
    bool m_active = false;
    HINSTANCE m_savedHandle = nullptr;
};
