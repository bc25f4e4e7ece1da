// The host's property manager: pages of grouped controls that an add-in builds and shows,
// with a handler object of the add-in that the host tells what the user did.
#pragma once

#include <com/DispatchTable.h>
#include <oaidl.h>

interface IVoPMPage;
interface IVoPMGroup;
interface IVoPMControl;

// Kinds of page controls (IVoPMGroup::AddControl).
enum VoPMControlKind
{
    voPMLabel = 1,
    voPMCheckbox = 2,
    voPMButton = 3,
    voPMOption = 4,
    voPMTextbox = 5,
    voPMListbox = 6,
    voPMCombobox = 7,
    voPMNumberbox = 8,
    voPMSelectionbox = 9,
};

// Creating pages (QueryInterface from the application).
interface IVoPropertyManager : public IUnknown
{
    // A new page, not shown yet. handler: the add-in's object answering
    // IPropertyManagerPage2Handler (E_NOINTERFACE otherwise). *error is 0 when the page was
    // made, else 1.
    STDMETHOD(CreatePage)
    (BSTR title, LONG options, IUnknown* handler, LONG* error, IVoPMPage** page) PURE;
};

interface IVoPMPage : public IUnknown
{
    // The message shown at the top of the page; display is how it is shown.
    STDMETHOD(SetMessage)(BSTR message, LONG display) PURE;
    STDMETHOD(AddGroup)(LONG id, BSTR caption, LONG options, IVoPMGroup** group) PURE;
    // Shows the page; showing it again brings it back as it was.
    STDMETHOD(Show)() PURE;
};

interface IVoPMGroup : public IUnknown
{
    // A new control of a VoPMControlKind, visible and enabled; E_INVALIDARG for another kind.
    // The control answers IVoPMControl and the interface of its kind.
    STDMETHOD(AddControl)
    (LONG id, LONG kind, BSTR caption, BSTR tooltip, IVoPMControl** control) PURE;
    // The check box in the group's caption.
    STDMETHOD(SetChecked)(VARIANT_BOOL checked) PURE;
    STDMETHOD(GetChecked)(VARIANT_BOOL* checked) PURE;
};

// What every page control offers.
interface IVoPMControl : public IUnknown
{
    STDMETHOD(SetVisible)(VARIANT_BOOL visible) PURE;
    STDMETHOD(SetEnabled)(VARIANT_BOOL enabled) PURE;
    STDMETHOD(GetEnabled)(VARIANT_BOOL* enabled) PURE;
};

interface IVoPMTextbox : public IUnknown
{
    STDMETHOD(SetText)(BSTR text) PURE;
};

interface IVoPMCheckbox : public IUnknown
{
    STDMETHOD(SetChecked)(VARIANT_BOOL checked) PURE;
};

interface IVoPMOption : public IUnknown
{
    STDMETHOD(SetChecked)(VARIANT_BOOL checked) PURE;
};

// List boxes and combo boxes: their height in pixels and their item texts.
interface IVoPMListbox : public IUnknown
{
    STDMETHOD(SetHeight)(LONG height) PURE;
    // Appends count texts.
    STDMETHOD(AddItems)(LONG count, const BSTR* items) PURE;
};

interface IVoPMCombobox : public IUnknown
{
    STDMETHOD(SetHeight)(LONG height) PURE;
    STDMETHOD(AddItems)(LONG count, const BSTR* items) PURE;
};

interface IVoPMSelectionbox : public IUnknown
{
    STDMETHOD(SetHeight)(LONG height) PURE;
    // The entity kinds (VoSelectionFilter) the box takes.
    STDMETHOD(SetFilters)(LONG count, const LONG* filters) PURE;
};

interface IVoPMNumberbox : public IUnknown
{
    // unit: the kind of quantity the value is (3 a length in metres).
    STDMETHOD(SetUnit)(LONG unit) PURE;
    STDMETHOD(SetValue)(double value) PURE;
    STDMETHOD(SetRange)(double minimum, double maximum, double step) PURE;
};

// The add-in's handler of a page: what the user did on it.
interface IPropertyManagerPage2Handler : public IUnknown
{
    // The page closed; okay non-zero when the user accepted it.
    STDMETHOD(OnPageClosed)(LONG okay) PURE;
    // The user checked or cleared the check box of a group.
    STDMETHOD(OnGroupChecked)(LONG groupId, VARIANT_BOOL checked) PURE;
    STDMETHOD(OnCheckboxChanged)(LONG controlId, VARIANT_BOOL checked) PURE;
    STDMETHOD(OnOptionChosen)(LONG controlId) PURE;
    STDMETHOD(OnTextChanged)(LONG controlId, BSTR text) PURE;
    STDMETHOD(OnNumberChanged)(LONG controlId, double value) PURE;
    // The user chose an item of a list box or a combo box (index from 0).
    STDMETHOD(OnListboxSelection)(LONG controlId, LONG item) PURE;
    STDMETHOD(OnComboboxSelection)(LONG controlId, LONG item) PURE;
};

QEL_DECLARE_UUID(IVoPropertyManager, "{3F1C6A52-8E27-4B90-9D4A-6C2E81B5F701}");
QEL_DECLARE_UUID(IVoPMPage, "{3F1C6A52-8E27-4B90-9D4A-6C2E81B5F702}");
QEL_DECLARE_UUID(IVoPMGroup, "{3F1C6A52-8E27-4B90-9D4A-6C2E81B5F703}");
QEL_DECLARE_UUID(IVoPMControl, "{3F1C6A52-8E27-4B90-9D4A-6C2E81B5F704}");
QEL_DECLARE_UUID(IVoPMTextbox, "{3F1C6A52-8E27-4B90-9D4A-6C2E81B5F705}");
QEL_DECLARE_UUID(IVoPMCheckbox, "{3F1C6A52-8E27-4B90-9D4A-6C2E81B5F706}");
QEL_DECLARE_UUID(IVoPMOption, "{3F1C6A52-8E27-4B90-9D4A-6C2E81B5F707}");
QEL_DECLARE_UUID(IVoPMListbox, "{3F1C6A52-8E27-4B90-9D4A-6C2E81B5F708}");
QEL_DECLARE_UUID(IVoPMCombobox, "{3F1C6A52-8E27-4B90-9D4A-6C2E81B5F709}");
QEL_DECLARE_UUID(IVoPMSelectionbox, "{3F1C6A52-8E27-4B90-9D4A-6C2E81B5F70A}");
QEL_DECLARE_UUID(IVoPMNumberbox, "{3F1C6A52-8E27-4B90-9D4A-6C2E81B5F70B}");
QEL_DECLARE_UUID(IPropertyManagerPage2Handler, "{3F1C6A52-8E27-4B90-9D4A-6C2E81B5F70C}");
