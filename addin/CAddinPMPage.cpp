/*
 * Builds a host-drawn page on the first Show() and brings the same page back on later calls.
 * Show() registers this object as the page's event handler, then fills two groups from the
 * constant layouts below, wrapping each control in a member. Of the handlers, only
 * OnGroupChecked() changes anything: it carries the second group's check state to that group's
 * three controls.
 */
#include "CAddinPMPage.h"

namespace
{
constexpr LONG kPageOptions = 3;
constexpr LONG kMessageDisplay = 4;
constexpr LONG kGroup1Id = 1190;
constexpr LONG kGroup1Options = 12;
constexpr LONG kGroup2Id = 1200;
constexpr LONG kGroup2Options = 5;
constexpr LONG kListHeight = 50;

// What AddControl() needs to make one control. The texts are string literals, so the pointers stay
// valid for the life of the module.
struct ControlLayout
{
    LONG id;
    LONG kind;
    const wchar_t* caption;
    const wchar_t* tooltip;
};

// The host reports events by id alone, so ids must stay distinct across both groups and their
// controls.
constexpr ControlLayout kTextbox{1280, voPMTextbox, L"Sample text box", L"Text box"};
constexpr ControlLayout kCheckbox{1170, voPMCheckbox, L"Sample check box", L"Check box"};
constexpr ControlLayout kOption1{1240, voPMOption, L"Radio button 1", L"Option 1"};
constexpr ControlLayout kOption2{1250, voPMOption, L"Radio button 2", L"Option 2"};
constexpr ControlLayout kOption3{1260, voPMOption, L"Radio button 3", L"Option 3"};
constexpr ControlLayout kListbox{1220, voPMListbox, L"Sample list box", L"List box"};
constexpr ControlLayout kSelectionbox{1270, voPMSelectionbox, L"Sample selection box",
                                      L"Select faces and vertices"};
constexpr ControlLayout kNumberbox{1230, voPMNumberbox, L"Sample number box", L"Number box"};
constexpr ControlLayout kCombobox{1180, voPMCombobox, L"Sample combo list box", L"Combo box"};

// The group's new control as the host returned it; null when the host made none.
CComPtr<IVoPMControl> AddControl(IVoPMGroup* group, const ControlLayout& layout)
{
    CComPtr<IVoPMControl> control;
    // Without a group the result is an empty pointer, which goes on to the wrapper's Create(). The
    // temporary CComBSTR objects live until the call has returned.
    if (group != nullptr)
        group->AddControl(layout.id, layout.kind, CComBSTR(layout.caption),
                          CComBSTR(layout.tooltip), &control);
    return control;
}

std::vector<CString> FishItems()
{
    return {L"One Fish", L"Two Fish", L"Red Fish", L"Blue Fish"};
}
} // namespace

void CAddinPMPage::Show(IVortell* host)
{
    // The page is built once: groups and controls are added only below, so showing it again cannot
    // add them twice.
    if (m_page)
    {
        m_page->Show();
        return;
    }
    CComPtr<IVoPropertyManager> manager;
    if (host == nullptr || FAILED(host->QueryInterface(__uuidof(IVoPropertyManager),
                                                       reinterpret_cast<void**>(&manager))))
        return;
    LONG error = 0;
    // The cast picks the handler base among this object's several COM bases. When no page comes
    // back, m_page stays empty and the next Show() tries again.
    manager->CreatePage(CComBSTR(L"Example PropertyManager"), kPageOptions,
                        static_cast<IPropertyManagerPage2Handler*>(this), &error, &m_page);
    if (!m_page)
        return;
    m_page->SetMessage(CComBSTR(L"Information message that can be displayed as necessary."),
                       kMessageDisplay);
    AddGroupOne();
    AddGroupTwo();
    m_page->Show();
}

void CAddinPMPage::AddGroupOne()
{
    // CComPtr expects to be empty when its address is taken. It is here, because Show() adds
    // groups only right after making the page.
    m_page->AddGroup(kGroup1Id, CComBSTR(L"Group &1"), kGroup1Options, &m_group1);
    m_textbox.Create(AddControl(m_group1, kTextbox), true, true, CString());
    m_checkbox.Create(AddControl(m_group1, kCheckbox), true, true, false);
    // The three options differ in their last argument: true for the first, false for the others.
    m_option1.Create(AddControl(m_group1, kOption1), true, true, true);
    m_option2.Create(AddControl(m_group1, kOption2), true, true, false);
    m_option3.Create(AddControl(m_group1, kOption3), true, true, false);
    m_listbox.Create(AddControl(m_group1, kListbox), true, true, kListHeight, FishItems());
}

void CAddinPMPage::AddGroupTwo()
{
    m_page->AddGroup(kGroup2Id, CComBSTR(L"Group &2"), kGroup2Options, &m_group2);
    // The stored state and the group's own check box both start out unchecked, so they agree
    // before the first event.
    m_group2State = 0;
    if (m_group2)
        m_group2->SetChecked(VARIANT_FALSE);
    m_selectionbox.Create(AddControl(m_group2, kSelectionbox), true, true, kListHeight, {2, 3});
    m_numberbox.Create(AddControl(m_group2, kNumberbox), true, true, 3, 0.01, -1000, 1000, 0.0001);
    m_combobox.Create(AddControl(m_group2, kCombobox), true, true, kListHeight, FishItems());
}

STDMETHODIMP CAddinPMPage::OnGroupChecked(LONG groupId, VARIANT_BOOL checked)
{
    if (groupId != kGroup2Id)
        return S_OK;
    // VARIANT_TRUE is -1, so the flag is compared with VARIANT_FALSE. A checked value of -1 gives
    // enabled = true, m_group2State = 1 and three enabled controls; 0 gives the reverse.
    const bool enabled = checked != VARIANT_FALSE;
    if (m_group2)
        m_group2->SetChecked(checked);
    m_group2State = enabled ? 1 : 0;
    m_selectionbox.SetEnabled(enabled);
    m_numberbox.SetEnabled(enabled);
    m_combobox.SetEnabled(enabled);
    return S_OK;
}

// A chosen item of the list box or the combo box shows nothing.
STDMETHODIMP CAddinPMPage::OnListboxSelection(LONG, LONG)
{
    return S_OK;
}

STDMETHODIMP CAddinPMPage::OnComboboxSelection(LONG, LONG)
{
    return S_OK;
}

STDMETHODIMP CAddinPMPage::OnPageClosed(LONG)
{
    // Closing releases nothing: m_page and the controls are kept for the next Show().
    return S_OK;
}

STDMETHODIMP CAddinPMPage::OnCheckboxChanged(LONG, VARIANT_BOOL)
{
    return S_OK;
}

STDMETHODIMP CAddinPMPage::OnOptionChosen(LONG)
{
    return S_OK;
}

STDMETHODIMP CAddinPMPage::OnTextChanged(LONG, BSTR)
{
    return S_OK;
}

STDMETHODIMP CAddinPMPage::OnNumberChanged(LONG, double)
{
    return S_OK;
}
