// The sample property-manager page: one control of each kind in two groups; the check box
// of the second group enables or disables that group's controls.
#pragma once

#include "CVoControl.h"
#include "Halcyra.h"

#include <VoPropertyManager.h>
#include <VoPublished.h>
#include <atlcom.h>

class CAddinPMPage : public CComObjectRootEx<CComSingleThreadModel>,
                     public CComCoClass<CAddinPMPage, &CLSID_AddinPMPage>,
                     public IDispatchImpl<IAddinPMPage, &__uuidof(IAddinPMPage), &LIBID_HALCYRALib,
                                          kHalcyraLibMajor, kHalcyraLibMinor>,
                     public IPropertyManagerPage2Handler
{
public:
    DECLARE_REGISTRY_CLASS(L"AddinPMPage Class", L"Halcyra.PMPage.1", L"Halcyra.PMPage",
                           L"Halcyra.AddinPMPage.1", L"Halcyra.AddinPMPage")

    BEGIN_COM_MAP(CAddinPMPage)
    COM_INTERFACE_ENTRY(IAddinPMPage)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IPropertyManagerPage2Handler)
    END_COM_MAP()

    // Creates the page with the host application and shows it; a page made before is
    // shown again.
    void Show(IVortell* host);

    STDMETHOD(OnPageClosed)(LONG okay) override;
    STDMETHOD(OnGroupChecked)(LONG groupId, VARIANT_BOOL checked) override;
    STDMETHOD(OnCheckboxChanged)(LONG controlId, VARIANT_BOOL checked) override;
    STDMETHOD(OnOptionChosen)(LONG controlId) override;
    STDMETHOD(OnTextChanged)(LONG controlId, BSTR text) override;
    STDMETHOD(OnNumberChanged)(LONG controlId, double value) override;
    STDMETHOD(OnListboxSelection)(LONG controlId, LONG item) override;
    STDMETHOD(OnComboboxSelection)(LONG controlId, LONG item) override;

private:
    void AddGroupOne();
    void AddGroupTwo();

    CComPtr<IVoPMPage> m_page;
    CComPtr<IVoPMGroup> m_group1;
    CVoTextbox m_textbox;
    CVoCheckbox m_checkbox;
    CVoOption m_option1;
    CVoOption m_option2;
    CVoOption m_option3;
    CVoListbox m_listbox;
    CComPtr<IVoPMGroup> m_group2;
    int m_group2State = 0;
    CVoSelectionbox m_selectionbox;
    CVoNumberbox m_numberbox;
    CVoCombobox m_combobox;
};
