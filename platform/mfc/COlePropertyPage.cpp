/*
 * Puts a dialog behind the OLE property page protocol. A nested IPropertyPage object forwards the
 * host's calls to the dialog that owns it: a site and the edited objects are handed in, activation
 * creates the dialog window and fills its controls, applying reads them back, and deactivation
 * destroys the window. Site and objects are held by counted references until they are replaced or
 * the page is destroyed. The window may be absent at any call, so methods that depend on it test
 * the handle first.
 */
#include "mfc/COlePropertyPage.h"

#include "mfc/ModuleState.h"

#include <objbase.h>

#include <cstring>

IMPLEMENT_DYNAMIC(COlePropertyPage, CDialog)

namespace
{
// A copy of text for the caller to free with CoTaskMemFree.
LPOLESTR TaskCopy(const CString& text)
{
    // GetLength leaves out the terminator, so one character is added: a caption of 4 characters
    // takes 5 * sizeof(wchar_t) bytes.
    const std::size_t bytes = (static_cast<std::size_t>(text.GetLength()) + 1) * sizeof(wchar_t);
    auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc(bytes));
    if (copy != nullptr)
        std::memcpy(copy, text.GetString(), bytes);
    return copy;
}

// The page's template and caption are resources of the module that holds the page.
class ModuleResources
{
public:
    // Switches resource lookups to this module for the object's lifetime. The users declare it
    // after AFX_MANAGE_STATE, so it is destroyed first and puts the handle back in the module
    // state where it changed it.
    ModuleResources() : m_previous(AfxGetResourceHandle())
    {
        AfxSetResourceHandle(AfxGetInstanceHandle());
    }
    ~ModuleResources() { AfxSetResourceHandle(m_previous); }
    ModuleResources(const ModuleResources&) = delete;
    ModuleResources& operator=(const ModuleResources&) = delete;

private:
    HINSTANCE m_previous;
};
} // namespace

// IPropertyPage of the page; its references are the page's.
class COlePropertyPage::XPropertyPage final : public IPropertyPage
{
public:
    explicit XPropertyPage(COlePropertyPage* page) : m_page(page) {}
    virtual ~XPropertyPage() = default;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        // Identity and lifetime are the page's, so a reference taken through this interface keeps
        // the whole page alive.
        return m_page->ExternalQueryInterface(&iid, object);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return m_page->ExternalAddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_page->ExternalRelease(); }

    STDMETHODIMP SetPageSite(IPropertyPageSite* site) override
    {
        // A second site is refused while one is held; the host must pass null first, which
        // releases the old one.
        if (site != nullptr && m_page->m_site != nullptr)
            return E_UNEXPECTED;
        if (m_page->m_site != nullptr)
            m_page->m_site->Release();
        m_page->m_site = site;
        if (site != nullptr)
            site->AddRef();
        return S_OK;
    }
    STDMETHODIMP Activate(HWND parent, LPCRECT rect, BOOL) override
    {
        if (rect == nullptr)
            return E_POINTER;
        // A page has one window at a time, so a second activation needs a Deactivate in between.
        if (m_page->GetSafeHwnd() != nullptr)
            return E_UNEXPECTED;
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        const ModuleResources resources;
        if (!m_page->Create(m_page->m_templateId, CWnd::FromHandle(parent)))
            return E_OUTOFMEMORY;
        // FALSE copies from the page to its controls, which exist only once Create has succeeded.
        m_page->UpdateData(FALSE);
        // The rectangle holds edges while MoveWindow takes a size: left 10 and right 210 give a
        // width of 200.
        m_page->MoveWindow(rect->left, rect->top, rect->right - rect->left,
                           rect->bottom - rect->top, FALSE);
        return S_OK;
    }
    STDMETHODIMP Deactivate() override
    {
        if (m_page->GetSafeHwnd() != nullptr)
            m_page->DestroyWindow();
        return S_OK;
    }
    STDMETHODIMP GetPageInfo(PROPPAGEINFO* info) override
    {
        if (info == nullptr)
            return E_POINTER;
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        const ModuleResources resources;
        CString caption;
        caption.LoadString(m_page->m_captionId);
        info->cb = sizeof(PROPPAGEINFO);
        info->pszTitle = TaskCopy(caption);
        // PageSize may have to create the dialog from its template, so the resource handle set
        // above must still be in force here.
        info->size = m_page->PageSize();
        info->pszDocString = nullptr;
        info->pszHelpFile = nullptr;
        info->dwHelpContext = 0;
        return S_OK;
    }
    STDMETHODIMP SetObjects(ULONG count, IUnknown** objects) override
    {
        if (count != 0 && objects == nullptr)
            return E_POINTER;
        // Each call replaces the whole set, and a count of zero just empties it.
        m_page->ReleaseObjects();
        for (ULONG index = 0; index < count; ++index)
        {
            if (objects[index] == nullptr)
                continue;
            // Null entries are skipped, so m_objects may end up shorter than count; each stored
            // pointer carries one reference, which ReleaseObjects gives back.
            objects[index]->AddRef();
            m_page->m_objects.push_back(objects[index]);
        }
        return S_OK;
    }
    STDMETHODIMP Show(UINT command) override
    {
        if (m_page->GetSafeHwnd() == nullptr)
            return E_UNEXPECTED;
        m_page->ShowWindow(static_cast<int>(command));
        return S_OK;
    }
    STDMETHODIMP Move(LPCRECT rect) override
    {
        if (rect == nullptr)
            return E_POINTER;
        if (m_page->GetSafeHwnd() == nullptr)
            return E_UNEXPECTED;
        m_page->MoveWindow(rect->left, rect->top, rect->right - rect->left,
                           rect->bottom - rect->top, TRUE);
        return S_OK;
    }
    STDMETHODIMP IsPageDirty() override { return m_page->m_dirty ? S_OK : S_FALSE; }
    STDMETHODIMP Apply() override
    {
        // Without a window there are no controls to read, which counts as success.
        if (m_page->GetSafeHwnd() == nullptr)
            return S_OK;
        return m_page->UpdateData(TRUE) ? S_OK : E_FAIL;
    }
    STDMETHODIMP Help(LPCOLESTR) override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(MSG* message) override
    {
        if (message == nullptr)
            return E_POINTER;
        // S_OK tells the host that the page consumed the message; S_FALSE leaves it to the host.
        return m_page->GetSafeHwnd() != nullptr && m_page->PreTranslateMessage(message) ? S_OK
                                                                                        : S_FALSE;
    }

private:
    // Not counted: the page owns this object and deletes it in its own destructor.
    COlePropertyPage* m_page;
};

COlePropertyPage::COlePropertyPage(UINT templateId, UINT captionId)
    : CDialog(templateId), m_templateId(templateId), m_captionId(captionId),
      m_xPropertyPage(new XPropertyPage(this))
{
}

COlePropertyPage::~COlePropertyPage()
{
    // Done here rather than left to the base destructor, so that messages sent during destruction
    // still find a whole COlePropertyPage.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    ReleaseObjects();
    if (m_site != nullptr)
        m_site->Release();
    delete m_xPropertyPage;
}

IUnknown* COlePropertyPage::GetInterface(REFIID iid)
{
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IPropertyPage))
        return m_xPropertyPage;
    return CDialog::GetInterface(iid);
}

void COlePropertyPage::ReleaseObjects()
{
    for (IUnknown* object : m_objects)
        object->Release();
    m_objects.clear();
}

// Measures the live window if there is one, otherwise a trial window; the size stays 0 by 0 when
// the trial cannot be created.
SIZE COlePropertyPage::PageSize()
{
    if (const HWND page = GetSafeHwnd())
    {
        RECT rect{};
        ::GetWindowRect(page, &rect);
        return {rect.right - rect.left, rect.bottom - rect.top};
    }
    // Made once under a hidden window of its own to be measured.
    const HWND holder = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                        nullptr, nullptr);
    SIZE size{};
    if (Create(m_templateId, CWnd::FromHandle(holder)))
    {
        RECT rect{};
        ::GetWindowRect(GetSafeHwnd(), &rect);
        size = {rect.right - rect.left, rect.bottom - rect.top};
        // The trial window has to go again, because Activate refuses a page that already has one.
        DestroyWindow();
    }
    ::DestroyWindow(holder);
    return size;
}

void DDP_PostProcessing(CDataExchange* dx)
{
    // Filling the controls must not touch the modified flag; only a save clears it, and only when
    // the dialog is a property page.
    if (dx == nullptr || !dx->m_bSaveAndValidate)
        return;
    if (auto* page = dynamic_cast<COlePropertyPage*>(dx->m_pDlgWnd))
        page->SetModifiedFlag(FALSE);
}
