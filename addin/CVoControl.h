// Wrappers of the host's property-manager page controls: the generic control and the
// interface of its kind, each a counted reference.
#pragma once

#include <VoPropertyManager.h>
#include <afx.h>
#include <atlbase.h>

#include <vector>

class CVoControl
{
public:
    CVoControl() = default;
    CVoControl(const CVoControl&) = delete;
    CVoControl& operator=(const CVoControl&) = delete;
    virtual ~CVoControl();
    // Releases the kind's reference, then the generic one.
    virtual void Release();

    bool IsCreated() const { return m_control != nullptr; }
    void SetVisible(bool visible);
    void SetEnabled(bool enabled);

protected:
    // Takes the generic interface of the control as the host returned it (false when it is
    // missing) and hides or disables it when asked.
    bool CreateControl(IUnknown* control, bool visible, bool enabled);
    // The kind's interface of the control taken, or null (and nothing kept) when it lacks one.
    template <class Kind>
    bool QueryKind(CComPtr<Kind>& kind)
    {
        if (m_control)
            m_control->QueryInterface(__uuidof(Kind), reinterpret_cast<void**>(&kind));
        if (!kind)
            CVoControl::Release();
        return kind != nullptr;
    }

    CComPtr<IVoPMControl> m_control;
};

class CVoTextbox : public CVoControl
{
public:
    int Create(IUnknown* control, bool visible, bool enabled, const CString& text);
    void Release() override;
    void SetText(const CString& text);

private:
    CComPtr<IVoPMTextbox> m_textbox;
};

class CVoCheckbox : public CVoControl
{
public:
    int Create(IUnknown* control, bool visible, bool enabled, bool checked);
    void Release() override;
    void SetChecked(bool checked);

private:
    CComPtr<IVoPMCheckbox> m_checkbox;
};

class CVoOption : public CVoControl
{
public:
    int Create(IUnknown* control, bool visible, bool enabled, bool checked);
    void Release() override;
    void SetChecked(bool checked);

private:
    CComPtr<IVoPMOption> m_option;
};

class CVoListbox : public CVoControl
{
public:
    int Create(IUnknown* control, bool visible, bool enabled, LONG height,
               const std::vector<CString>& items);
    void Release() override;
    void SetHeight(LONG height);
    void AddItems(const std::vector<CString>& items);

private:
    CComPtr<IVoPMListbox> m_listbox;
};

class CVoCombobox : public CVoControl
{
public:
    int Create(IUnknown* control, bool visible, bool enabled, LONG height,
               const std::vector<CString>& items);
    void Release() override;
    void SetHeight(LONG height);
    void AddItems(const std::vector<CString>& items);

private:
    CComPtr<IVoPMCombobox> m_combobox;
};

class CVoSelectionbox : public CVoControl
{
public:
    int Create(IUnknown* control, bool visible, bool enabled, LONG height,
               const std::vector<LONG>& filters);
    void Release() override;
    void SetHeight(LONG height);
    void SetFilters(const std::vector<LONG>& filters);

private:
    CComPtr<IVoPMSelectionbox> m_selectionbox;
};

class CVoNumberbox : public CVoControl
{
public:
    int Create(IUnknown* control, bool visible, bool enabled, LONG unit, double value,
               double minimum, double maximum, double step);
    void Release() override;
    void SetUnit(LONG unit);
    void SetValue(double value);
    void SetRange(double minimum, double maximum, double step);

private:
    CComPtr<IVoPMNumberbox> m_numberbox;
};
