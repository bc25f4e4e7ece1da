// Property pages: the page object a frame shows for the properties of objects, and the
// frame's side. Only the members the system uses are declared.
#pragma once

#include <oaidl.h>
#include <windows.h>

// IPropertyPageSite::OnStatusChange: the page has changes to apply.
#define PROPPAGESTATUS_DIRTY 0x1

// What a property page tells the frame that shows it. The strings are the callee's
// allocations (CoTaskMemAlloc) that the caller frees; a null string is none.
struct PROPPAGEINFO
{
    ULONG cb;
    LPOLESTR pszTitle;
    SIZE size; // pixels
    LPOLESTR pszDocString;
    LPOLESTR pszHelpFile;
    DWORD dwHelpContext;
};
using LPPROPPAGEINFO = PROPPAGEINFO*;

// The frame of a property page.
interface IPropertyPageSite : public IUnknown
{
    STDMETHOD(OnStatusChange)(DWORD flags) PURE;
    STDMETHOD(GetLocaleID)(LCID* locale) PURE;
    STDMETHOD(GetPageContainer)(IUnknown** container) PURE;
    STDMETHOD(TranslateAccelerator)(MSG* message) PURE;
};

// A page of properties of the objects a frame hands it, shown in a window of the frame.
interface IPropertyPage : public IUnknown
{
    // Null releases the site.
    STDMETHOD(SetPageSite)(IPropertyPageSite* site) PURE;
    // Creates the page's window as a child of parent at rect.
    STDMETHOD(Activate)(HWND parent, LPCRECT rect, BOOL modal) PURE;
    // Destroys the page's window.
    STDMETHOD(Deactivate)() PURE;
    STDMETHOD(GetPageInfo)(PROPPAGEINFO* info) PURE;
    // The objects whose properties the page edits; 0 and null let them go.
    STDMETHOD(SetObjects)(ULONG count, IUnknown** objects) PURE;
    STDMETHOD(Show)(UINT command) PURE;
    STDMETHOD(Move)(LPCRECT rect) PURE;
    // S_OK when changed since the last Apply, S_FALSE otherwise.
    STDMETHOD(IsPageDirty)() PURE;
    STDMETHOD(Apply)() PURE;
    STDMETHOD(Help)(LPCOLESTR helpFolder) PURE;
    // S_OK when the page took the message, S_FALSE otherwise.
    STDMETHOD(TranslateAccelerator)(MSG* message) PURE;
};

extern "C"
{
    // Shows the property pages of the classes in pages for the objects as a modal frame
    // owned by owner, at x, y of the owner, titled "<caption> Properties": OK applies
    // the pages with changes and closes, Apply applies them, Cancel closes. Only the
    // first page is shown: the frame has no tabs. Returns once the frame is closed;
    // a page that cannot be made or given the objects fails the call before anything
    // is shown.
    __attribute__((visibility("default"))) HRESULT
    OleCreatePropertyFrame(HWND owner, UINT x, UINT y, LPCOLESTR caption, ULONG objectCount,
                           IUnknown** objects, ULONG pageCount, const CLSID* pages, LCID locale,
                           DWORD reserved, LPVOID reservedPointer);
}

QEL_DECLARE_UUID(IPropertyPageSite, "{B196B28C-BAB4-101A-B69C-00AA00341D07}");
QEL_DECLARE_UUID(IPropertyPage, "{B196B28D-BAB4-101A-B69C-00AA00341D07}");
