// The framework's property page: a dialog from a template of the module that holds the page,
// which a frame shows as one page of an object's properties, behind IPropertyPage. The
// page's window is made when the frame activates it and destroyed when it deactivates it.
#pragma once

#include "CDataExchange.h"
#include "CDialog.h"

#include <proppage.h>

#include <vector>

class COlePropertyPage : public CDialog
{
    DECLARE_DYNAMIC(COlePropertyPage)

public:
    // templateId: a child dialog; captionId: the string that titles the page.
    COlePropertyPage(UINT templateId, UINT captionId);
    ~COlePropertyPage() override;

    // Marks the page as changed since it was last applied (IsPageDirty).
    void SetModifiedFlag(BOOL modified = TRUE) { m_dirty = modified; }
    BOOL IsModified() const { return m_dirty; }
    // The frame's site, null before SetPageSite and after it was let go.
    IPropertyPageSite* GetPageSite() const { return m_site; }
    // The objects the frame handed over, without references of their own beyond the page's.
    const std::vector<IUnknown*>& GetObjects() const { return m_objects; }

protected:
    // The page's data exchange (DoDataExchange) loads the controls when the page is
    // activated and saves them when the frame applies it.
    IUnknown* GetInterface(REFIID iid) override;

private:
    class XPropertyPage;
    friend class XPropertyPage;

    void ReleaseObjects();
    // The page's size in pixels, as its dialog makes it.
    SIZE PageSize();

    UINT m_templateId;
    UINT m_captionId;
    XPropertyPage* m_xPropertyPage;
    IPropertyPageSite* m_site = nullptr;
    std::vector<IUnknown*> m_objects;
    BOOL m_dirty = FALSE;
};

// The closing step of a property page's data exchange: a saving exchange leaves the page
// unchanged since it was applied.
void DDP_PostProcessing(CDataExchange* dx);
