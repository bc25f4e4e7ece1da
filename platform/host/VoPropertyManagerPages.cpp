/*
 * Builds property pages as COM objects and plays the user's part on them. CreatePage makes a page
 * bound to a handler, AddGroup and AddControl fill it, and the setters write plain records that
 * Records later copies out as one tree. CheckGroup and ChooseItem pass a user action to the page's
 * handler and leave the records to it. Close ends that traffic: the page stays in the list, so
 * page indexes keep their meaning, but it no longer has a handler.
 */
#include "VoPropertyManagerPages.h"

namespace vortell
{
namespace
{
// A null BSTR counts as empty text. The length comes from SysStringLen, so characters after an
// embedded null are kept.
std::wstring TextOf(BSTR text)
{
    return text != nullptr ? std::wstring(text, SysStringLen(text)) : std::wstring();
}

// The interface of each control kind, besides IVoPMControl.
const IID* KindInterface(LONG kind)
{
    switch (kind)
    {
    case voPMTextbox:
        return &__uuidof(IVoPMTextbox);
    case voPMCheckbox:
        return &__uuidof(IVoPMCheckbox);
    case voPMOption:
        return &__uuidof(IVoPMOption);
    case voPMListbox:
        return &__uuidof(IVoPMListbox);
    case voPMCombobox:
        return &__uuidof(IVoPMCombobox);
    case voPMSelectionbox:
        return &__uuidof(IVoPMSelectionbox);
    case voPMNumberbox:
        return &__uuidof(IVoPMNumberbox);
    // Kinds without an interface of their own, such as voPMLabel, end here and answer only
    // IUnknown and IVoPMControl.
    default:
        return nullptr;
    }
}

// A plain range test: it relies on voPMLabel being the lowest kind and voPMSelectionbox the
// highest. A new kind outside them would be refused by AddControl.
bool IsKind(LONG kind)
{
    return kind >= voPMLabel && kind <= voPMSelectionbox;
}
} // namespace

STDMETHODIMP VoPMControlObject::SetVisible(VARIANT_BOOL visible)
{
    m_record.visible = visible != VARIANT_FALSE;
    return S_OK;
}

STDMETHODIMP VoPMControlObject::SetEnabled(VARIANT_BOOL enabled)
{
    m_record.enabled = enabled != VARIANT_FALSE;
    return S_OK;
}

STDMETHODIMP VoPMControlObject::GetEnabled(VARIANT_BOOL* enabled)
{
    if (enabled == nullptr)
        return E_POINTER;
    *enabled = m_record.enabled ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

STDMETHODIMP VoPMControlObject::SetText(BSTR text)
{
    m_record.text = TextOf(text);
    return S_OK;
}

STDMETHODIMP VoPMControlObject::SetChecked(VARIANT_BOOL checked)
{
    m_record.checked = checked != VARIANT_FALSE;
    return S_OK;
}

STDMETHODIMP VoPMControlObject::SetHeight(LONG height)
{
    // Zero is accepted; a negative height is refused and the old one stays.
    if (height < 0)
        return E_INVALIDARG;
    m_record.height = height;
    return S_OK;
}

STDMETHODIMP VoPMControlObject::AddItems(LONG count, const BSTR* items)
{
    if (count < 0 || (count > 0 && items == nullptr))
        return E_INVALIDARG;
    // Items are appended, so two calls with 2 and 3 items leave 5, which ChooseItem numbers 0 to
    // 4.
    for (LONG i = 0; i < count; ++i)
        m_record.items.push_back(TextOf(items[i]));
    return S_OK;
}

STDMETHODIMP VoPMControlObject::SetFilters(LONG count, const LONG* filters)
{
    if (count < 0 || (count > 0 && filters == nullptr))
        return E_INVALIDARG;
    // Replaces the earlier filters, unlike AddItems. A count of 0 clears them, and the pointer may
    // then be null.
    m_record.filters.assign(filters, filters + count);
    return S_OK;
}

STDMETHODIMP VoPMControlObject::SetUnit(LONG unit)
{
    m_record.unit = unit;
    return S_OK;
}

STDMETHODIMP VoPMControlObject::SetValue(double value)
{
    m_record.value = value;
    return S_OK;
}

STDMETHODIMP VoPMControlObject::SetRange(double minimum, double maximum, double step)
{
    // Equal bounds and a step of 0 pass. The current value is not compared with the range, so
    // SetValue and SetRange can come in either order.
    if (minimum > maximum || step < 0)
        return E_INVALIDARG;
    m_record.minimum = minimum;
    m_record.maximum = maximum;
    m_record.step = step;
    return S_OK;
}

// Narrows the base version, whose map lists the interfaces of several kinds. A checkbox, for
// example, gives out IVoPMCheckbox but returns E_NOINTERFACE for IVoPMListbox.
HRESULT VoPMControl::_InternalQueryInterface(REFIID iid, void** result)
{
    const IID* own = KindInterface(m_record.kind);
    const bool answers = iid == __uuidof(IUnknown) || iid == __uuidof(IVoPMControl) ||
                         (own != nullptr && iid == *own);
    if (!answers)
    {
        if (result != nullptr)
            *result = nullptr;
        return result == nullptr ? E_POINTER : E_NOINTERFACE;
    }
    return VoPMControlObject::_InternalQueryInterface(iid, result);
}

STDMETHODIMP VoPMGroup::AddControl(LONG id, LONG kind, BSTR caption, BSTR tooltip,
                                   IVoPMControl** control)
{
    if (control == nullptr)
        return E_POINTER;
    *control = nullptr;
    if (!IsKind(kind))
        return E_INVALIDARG;
    CComObject<VoPMControl>* made = nullptr;
    if (const HRESULT hr = CComObject<VoPMControl>::CreateInstance(&made); FAILED(hr))
        return hr;
    // The kind has to be set before the pointer goes out, because QueryInterface decides by it.
    made->m_record.id = id;
    made->m_record.kind = kind;
    made->m_record.caption = TextOf(caption);
    made->m_record.tooltip = TextOf(tooltip);
    // CreateInstance hands back an object with no references. The list takes the first one here;
    // the AddRef below is the caller's, who must release it.
    m_controls.emplace_back(made);
    *control = static_cast<IVoPMControl*>(made);
    made->AddRef();
    return S_OK;
}

STDMETHODIMP VoPMGroup::SetChecked(VARIANT_BOOL checked)
{
    m_record.checked = checked != VARIANT_FALSE;
    return S_OK;
}

STDMETHODIMP VoPMGroup::GetChecked(VARIANT_BOOL* checked)
{
    if (checked == nullptr)
        return E_POINTER;
    *checked = m_record.checked ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

PMGroupRecord VoPMGroup::Record() const
{
    // Works on a copy, so the controls appended below do not pile up in m_record when this is
    // called again.
    PMGroupRecord record = m_record;
    for (const auto& control : m_controls)
        record.controls.push_back(control->m_record);
    return record;
}

STDMETHODIMP VoPMPage::SetMessage(BSTR message, LONG display)
{
    m_record.message = TextOf(message);
    m_record.messageDisplay = display;
    return S_OK;
}

STDMETHODIMP VoPMPage::AddGroup(LONG id, BSTR caption, LONG options, IVoPMGroup** group)
{
    if (group == nullptr)
        return E_POINTER;
    *group = nullptr;
    CComObject<VoPMGroup>* made = nullptr;
    if (const HRESULT hr = CComObject<VoPMGroup>::CreateInstance(&made); FAILED(hr))
        return hr;
    made->m_record.id = id;
    made->m_record.caption = TextOf(caption);
    made->m_record.options = options;
    m_groups.emplace_back(made);
    *group = made;
    made->AddRef();
    return S_OK;
}

STDMETHODIMP VoPMPage::Show()
{
    if (m_record.closed)
        return E_UNEXPECTED;
    // Counts the calls, so a page shown twice has 2 here.
    ++m_record.shown;
    return S_OK;
}

void VoPMPage::Close()
{
    if (m_record.closed)
        return;
    // Set before the handler is called, so a nested Close returns at once and a nested Show gets
    // E_UNEXPECTED.
    m_record.closed = true;
    // Held: the handler may let go of this page when it hears of the close.
    const CComPtr<IPropertyManagerPage2Handler> handler = m_handler;
    m_handler.Release();
    if (handler)
        handler->OnPageClosed(0);
}

PMPageRecord VoPMPage::Record() const
{
    PMPageRecord record = m_record;
    for (const auto& group : m_groups)
        record.groups.push_back(group->Record());
    return record;
}

// The pointer is borrowed, with no reference added. AddGroup does not check for duplicate ids; the
// first group added with the id wins.
VoPMGroup* VoPMPage::FindGroup(LONG id) const
{
    for (const auto& group : m_groups)
        if (group->m_record.id == id)
            return group;
    return nullptr;
}

// Searches across the groups, so ids count per page: if two groups each have a control 5, the one
// in the earlier group is found.
VoPMControl* VoPMPage::FindControl(LONG id) const
{
    for (const auto& group : m_groups)
        for (const auto& control : group->m_controls)
            if (control->m_record.id == id)
                return control;
    return nullptr;
}

HRESULT VoPropertyManagerPages::CreatePage(BSTR title, LONG options, IUnknown* handler, LONG* error,
                                           IVoPMPage** page)
{
    if (error == nullptr || page == nullptr)
        return E_POINTER;
    *page = nullptr;
    *error = 1;
    // A handler is mandatory. That lets CheckGroup and ChooseItem use m_handler of an open page
    // without a null test. On each failure from here on, *error stays 1.
    CComPtr<IPropertyManagerPage2Handler> pageHandler;
    if (handler == nullptr ||
        FAILED(handler->QueryInterface(__uuidof(IPropertyManagerPage2Handler),
                                       reinterpret_cast<void**>(&pageHandler))))
        return E_NOINTERFACE;
    CComObject<VoPMPage>* made = nullptr;
    if (const HRESULT hr = CComObject<VoPMPage>::CreateInstance(&made); FAILED(hr))
        return hr;
    made->m_record.title = TextOf(title);
    made->m_record.options = options;
    made->m_handler = pageHandler;
    m_pages.emplace_back(made);
    *page = made;
    made->AddRef();
    *error = 0;
    return S_OK;
}

void VoPropertyManagerPages::CloseAll()
{
    // Runs over a copy, since a handler told of the close may create a page and so reallocate
    // m_pages. A page made that way is not closed by this call.
    for (const auto& page : std::vector(m_pages))
        page->Close();
}

std::vector<PMPageRecord> VoPropertyManagerPages::Records() const
{
    std::vector<PMPageRecord> records;
    for (const auto& page : m_pages)
        records.push_back(page->Record());
    return records;
}

HRESULT VoPropertyManagerPages::CheckGroup(std::size_t page, LONG groupId, bool checked)
{
    // The index is the page's position in order of creation, closed pages included.
    if (page >= m_pages.size() || m_pages[page]->m_record.closed)
        return E_INVALIDARG;
    const CComPtr<CComObject<VoPMPage>> target = m_pages[page];
    VoPMGroup* group = target->FindGroup(groupId);
    if (group == nullptr)
        return E_INVALIDARG;
    // The handler hears of the user's choice and gives the group its state.
    const CComPtr<IPropertyManagerPage2Handler> handler = target->m_handler;
    return handler->OnGroupChecked(groupId, checked ? VARIANT_TRUE : VARIANT_FALSE);
}

HRESULT VoPropertyManagerPages::ChooseItem(std::size_t page, LONG controlId, LONG item)
{
    if (page >= m_pages.size() || m_pages[page]->m_record.closed)
        return E_INVALIDARG;
    const CComPtr<CComObject<VoPMPage>> target = m_pages[page];
    VoPMControl* control = target->FindControl(controlId);
    // With 3 items, 0 to 2 pass and 3 is refused. A control without items refuses every index.
    if (control == nullptr || item < 0 || item >= static_cast<LONG>(control->m_record.items.size()))
        return E_INVALIDARG;
    // Held separately because the handler may close the page during the call, which releases
    // m_handler.
    const CComPtr<IPropertyManagerPage2Handler> handler = target->m_handler;
    if (control->m_record.kind == voPMListbox)
        return handler->OnListboxSelection(controlId, item);
    if (control->m_record.kind == voPMCombobox)
        return handler->OnComboboxSelection(controlId, item);
    return E_INVALIDARG;
}
} // namespace vortell
