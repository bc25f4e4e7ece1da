// The framework's image list: owns its list and destroys it with itself.
#pragma once

#include "CObject.h"

#include <commctrl.h>

// Holds one image list handle, null at first, and converts to it, so the object can be passed
// where an HIMAGELIST is expected.
class CBitmap;

class CImageList : public CObject
{
    DECLARE_DYNAMIC(CImageList)

public:
    CImageList() = default;
    ~CImageList() override;

    HIMAGELIST m_hImageList = nullptr;

    // Lends the handle without giving up ownership; Detach is the call for taking it away.
    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL Attach(HIMAGELIST list);
    HIMAGELIST Detach();
    BOOL DeleteImageList();
    int Add(HICON icon);
    int Add(CBitmap* bitmap, CBitmap* mask);
    int GetImageCount() const;
};
