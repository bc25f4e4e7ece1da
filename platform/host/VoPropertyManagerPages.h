// The property-manager pages of one host application: the pages, their groups and
// controls as COM objects, and their records.
#pragma once

#include "vortell/HostControl.h"

#include <VoPropertyManager.h>
#include <atlcom.h>

#include <vector>

namespace vortell
{
// Keeps the settings of every control kind in one record and does not check that a setting suits
// the kind. Where several of these interfaces declare the same method, one implementation serves
// them all.
class VoPMControlObject : public CComObjectRootEx<CComSingleThreadModel>,
                          public IVoPMControl,
                          public IVoPMTextbox,
                          public IVoPMCheckbox,
                          public IVoPMOption,
                          public IVoPMListbox,
                          public IVoPMCombobox,
                          public IVoPMSelectionbox,
                          public IVoPMNumberbox
{
public:
    // An interface must be listed here to be given out at all; VoPMControl only narrows this list.
    BEGIN_COM_MAP(VoPMControlObject)
    COM_INTERFACE_ENTRY(IVoPMControl)
    COM_INTERFACE_ENTRY(IVoPMTextbox)
    COM_INTERFACE_ENTRY(IVoPMCheckbox)
    COM_INTERFACE_ENTRY(IVoPMOption)
    COM_INTERFACE_ENTRY(IVoPMListbox)
    COM_INTERFACE_ENTRY(IVoPMCombobox)
    COM_INTERFACE_ENTRY(IVoPMSelectionbox)
    COM_INTERFACE_ENTRY(IVoPMNumberbox)
    END_COM_MAP()

    STDMETHOD(SetVisible)(VARIANT_BOOL visible) override;
    STDMETHOD(SetEnabled)(VARIANT_BOOL enabled) override;
    STDMETHOD(GetEnabled)(VARIANT_BOOL* enabled) override;
    STDMETHOD(SetText)(BSTR text) override;
    STDMETHOD(SetChecked)(VARIANT_BOOL checked) override;
    STDMETHOD(SetHeight)(LONG height) override;
    STDMETHOD(AddItems)(LONG count, const BSTR* items) override;
    STDMETHOD(SetFilters)(LONG count, const LONG* filters) override;
    STDMETHOD(SetUnit)(LONG unit) override;
    STDMETHOD(SetValue)(double value) override;
    STDMETHOD(SetRange)(double minimum, double maximum, double step) override;

    // AddControl fills in the identity and captions, the setters the rest.
    PMControlRecord m_record;
};

// A control answers only the interface of its own kind besides IVoPMControl.
class VoPMControl : public VoPMControlObject
{
public:
    // Not virtual: it takes effect because CComObject<VoPMControl> finds this name before the
    // base's. Controls must therefore be created as that type.
    HRESULT _InternalQueryInterface(REFIID iid, void** result);
};

class VoPMGroup : public CComObjectRootEx<CComSingleThreadModel>, public IVoPMGroup
{
public:
    BEGIN_COM_MAP(VoPMGroup)
    COM_INTERFACE_ENTRY(IVoPMGroup)
    END_COM_MAP()

    STDMETHOD(AddControl)
    (LONG id, LONG kind, BSTR caption, BSTR tooltip, IVoPMControl** control) override;
    STDMETHOD(SetChecked)(VARIANT_BOOL checked) override;
    STDMETHOD(GetChecked)(VARIANT_BOOL* checked) override;

    // A snapshot: later changes to the group or its controls do not show in it.
    PMGroupRecord Record() const;

    // The group's own fields. Its controls live in m_controls and are merged in by Record.
    PMGroupRecord m_record;
    // Holds a reference to each control, in order of adding, so a control outlives the caller's
    // release.
    std::vector<CComPtr<CComObject<VoPMControl>>> m_controls;
};

class VoPMPage : public CComObjectRootEx<CComSingleThreadModel>, public IVoPMPage
{
public:
    BEGIN_COM_MAP(VoPMPage)
    COM_INTERFACE_ENTRY(IVoPMPage)
    END_COM_MAP()

    STDMETHOD(SetMessage)(BSTR message, LONG display) override;
    STDMETHOD(AddGroup)(LONG id, BSTR caption, LONG options, IVoPMGroup** group) override;
    STDMETHOD(Show)() override;

    // Tells the handler and lets it go; the page takes no more user actions.
    void Close();
    PMPageRecord Record() const;
    VoPMGroup* FindGroup(LONG id) const;
    VoPMControl* FindControl(LONG id) const;

    PMPageRecord m_record;
    std::vector<CComPtr<CComObject<VoPMGroup>>> m_groups;
    // Set by CreatePage and released by Close, so it is non-null exactly while a page from
    // CreatePage is open.
    CComPtr<IPropertyManagerPage2Handler> m_handler;
};

class VoPropertyManagerPages
{
public:
    HRESULT CreatePage(BSTR title, LONG options, IUnknown* handler, LONG* error, IVoPMPage** page);
    // Closes every page that is still open (the host is unloading its add-ins).
    void CloseAll();
    std::vector<PMPageRecord> Records() const;
    // Once the arguments pass, this and ChooseItem return the handler's own result.
    HRESULT CheckGroup(std::size_t page, LONG groupId, bool checked);
    HRESULT ChooseItem(std::size_t page, LONG controlId, LONG item);

private:
    // Only grows. Erasing a closed page would shift the indexes that CheckGroup and ChooseItem
    // take.
    std::vector<CComPtr<CComObject<VoPMPage>>> m_pages;
};
} // namespace vortell
