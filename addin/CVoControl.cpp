/*
 * Drives the host's page controls through two COM references per wrapper: the generic control,
 * which is shown and enabled, and the interface of its kind, which carries the content. Each
 * Create takes the generic reference first, asks it for the kind's interface and then pushes the
 * starting values through the public setters. It returns 1 on success; on 0 the generic reference
 * is empty, so IsCreated answers false. Setters do nothing while their reference is null, so calls
 * before Create or after Release have no effect.
 */
#include "CVoControl.h"

namespace
{
// COM's true is -1, so a bool is translated and not cast: true gives VARIANT_TRUE (-1), false
// gives 0.
VARIANT_BOOL Flag(bool value)
{
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

// The texts as BSTRs for one call; freed when the call is done.
class BstrArray
{
public:
    // Makes one BSTR per text in the order given; an empty text becomes an empty BSTR, so the
    // count still matches the items.
    explicit BstrArray(const std::vector<CString>& texts)
    {
        for (const CString& text : texts)
            m_texts.push_back(SysAllocString(text.GetString()));
    }
    ~BstrArray()
    {
        for (BSTR text : m_texts)
            SysFreeString(text);
    }
    // A copy would hold the same BSTR pointers, and both destructors would free them.
    BstrArray(const BstrArray&) = delete;
    BstrArray& operator=(const BstrArray&) = delete;

    LONG Count() const { return static_cast<LONG>(m_texts.size()); }
    // Valid only while this object lives; with no texts Count is 0 and the pointer must not be
    // read.
    const BSTR* Data() const { return m_texts.data(); }

private:
    std::vector<BSTR> m_texts;
};
} // namespace

CVoControl::~CVoControl() = default;

void CVoControl::Release()
{
    m_control.Release();
}

void CVoControl::SetVisible(bool visible)
{
    if (m_control)
        m_control->SetVisible(Flag(visible));
}

void CVoControl::SetEnabled(bool enabled)
{
    if (m_control)
        m_control->SetEnabled(Flag(enabled));
}

bool CVoControl::CreateControl(IUnknown* control, bool visible, bool enabled)
{
    // Emptied first: CComPtr's address operator expects a null pointer, and a failed query must
    // not leave the previous control in place.
    m_control.Release();
    if (control == nullptr)
        return false;
    control->QueryInterface(__uuidof(IVoPMControl), reinterpret_cast<void**>(&m_control));
    if (!m_control)
        return false;
    // Only the off states are sent; a control asked to be visible and enabled keeps the state the
    // host gave it.
    if (!visible)
        SetVisible(false);
    if (!enabled)
        SetEnabled(false);
    return true;
}

int CVoTextbox::Create(IUnknown* control, bool visible, bool enabled, const CString& text)
{
    // The order matters: QueryKind asks the generic interface that CreateControl has just stored,
    // and drops it again when the kind is missing.
    if (!CreateControl(control, visible, enabled) || !QueryKind(m_textbox))
        return 0;
    SetText(text);
    return 1;
}

void CVoTextbox::Release()
{
    m_textbox.Release();
    CVoControl::Release();
}

void CVoTextbox::SetText(const CString& text)
{
    if (m_textbox)
        m_textbox->SetText(CComBSTR(text.GetString()));
}

int CVoCheckbox::Create(IUnknown* control, bool visible, bool enabled, bool checked)
{
    if (!CreateControl(control, visible, enabled) || !QueryKind(m_checkbox))
        return 0;
    SetChecked(checked);
    return 1;
}

void CVoCheckbox::Release()
{
    m_checkbox.Release();
    CVoControl::Release();
}

void CVoCheckbox::SetChecked(bool checked)
{
    if (m_checkbox)
        m_checkbox->SetChecked(Flag(checked));
}

int CVoOption::Create(IUnknown* control, bool visible, bool enabled, bool checked)
{
    if (!CreateControl(control, visible, enabled) || !QueryKind(m_option))
        return 0;
    SetChecked(checked);
    return 1;
}

void CVoOption::Release()
{
    m_option.Release();
    CVoControl::Release();
}

void CVoOption::SetChecked(bool checked)
{
    if (m_option)
        m_option->SetChecked(Flag(checked));
}

int CVoListbox::Create(IUnknown* control, bool visible, bool enabled, LONG height,
                       const std::vector<CString>& items)
{
    if (!CreateControl(control, visible, enabled) || !QueryKind(m_listbox))
        return 0;
    SetHeight(height);
    AddItems(items);
    return 1;
}

void CVoListbox::Release()
{
    m_listbox.Release();
    CVoControl::Release();
}

void CVoListbox::SetHeight(LONG height)
{
    if (m_listbox)
        m_listbox->SetHeight(height);
}

void CVoListbox::AddItems(const std::vector<CString>& items)
{
    // The BSTRs are made before the test and freed on return, so the pointers given to the host
    // hold only during the call.
    const BstrArray texts(items);
    if (m_listbox)
        m_listbox->AddItems(texts.Count(), texts.Data());
}

int CVoCombobox::Create(IUnknown* control, bool visible, bool enabled, LONG height,
                        const std::vector<CString>& items)
{
    if (!CreateControl(control, visible, enabled) || !QueryKind(m_combobox))
        return 0;
    SetHeight(height);
    AddItems(items);
    return 1;
}

void CVoCombobox::Release()
{
    m_combobox.Release();
    CVoControl::Release();
}

void CVoCombobox::SetHeight(LONG height)
{
    if (m_combobox)
        m_combobox->SetHeight(height);
}

void CVoCombobox::AddItems(const std::vector<CString>& items)
{
    const BstrArray texts(items);
    if (m_combobox)
        m_combobox->AddItems(texts.Count(), texts.Data());
}

int CVoSelectionbox::Create(IUnknown* control, bool visible, bool enabled, LONG height,
                            const std::vector<LONG>& filters)
{
    if (!CreateControl(control, visible, enabled) || !QueryKind(m_selectionbox))
        return 0;
    SetHeight(height);
    SetFilters(filters);
    return 1;
}

void CVoSelectionbox::Release()
{
    m_selectionbox.Release();
    CVoControl::Release();
}

void CVoSelectionbox::SetHeight(LONG height)
{
    if (m_selectionbox)
        m_selectionbox->SetHeight(height);
}

void CVoSelectionbox::SetFilters(const std::vector<LONG>& filters)
{
    // LONG elements need no conversion, so the vector's own storage is lent for the call.
    if (m_selectionbox)
        m_selectionbox->SetFilters(static_cast<LONG>(filters.size()), filters.data());
}

int CVoNumberbox::Create(IUnknown* control, bool visible, bool enabled, LONG unit, double value,
                         double minimum, double maximum, double step)
{
    if (!CreateControl(control, visible, enabled) || !QueryKind(m_numberbox))
        return 0;
    SetUnit(unit);
    SetValue(value);
    SetRange(minimum, maximum, step);
    return 1;
}

void CVoNumberbox::Release()
{
    m_numberbox.Release();
    CVoControl::Release();
}

void CVoNumberbox::SetUnit(LONG unit)
{
    if (m_numberbox)
        m_numberbox->SetUnit(unit);
}

void CVoNumberbox::SetValue(double value)
{
    if (m_numberbox)
        m_numberbox->SetValue(value);
}

void CVoNumberbox::SetRange(double minimum, double maximum, double step)
{
    if (m_numberbox)
        m_numberbox->SetRange(minimum, maximum, step);
}
