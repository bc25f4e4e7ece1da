// The host's property-manager pages: controls answer the interface of their kind, and the
// page tells its handler what the user did until it closes.
#include <VoPropertyManager.h>
#include <atlcom.h>
#include <vortell/HostControl.h>

#include <gtest/gtest.h>

namespace
{
// Takes one property-manager page through its whole life: created with a handler, filled with a
// group and a listbox, shown, driven as a user would drive it, and closed by unloading the
// add-ins. The test builds the page through the COM interfaces and plays the user through the
// HostControl of the same host. The handler turns the calls it records into lines of text, so one
// comparison at the end checks both which events came and in what order. Unloading comes last
// because a closed page refuses further use.
class RecordingHandler : public CComObjectRootEx<CComSingleThreadModel>,
                         public IPropertyManagerPage2Handler
{
public:
    BEGIN_COM_MAP(RecordingHandler)
    COM_INTERFACE_ENTRY(IPropertyManagerPage2Handler)
    END_COM_MAP()

    STDMETHOD(OnPageClosed)(LONG) override { return Note(L"closed"); }
    STDMETHOD(OnGroupChecked)(LONG id, VARIANT_BOOL checked) override
    {
        return Note(L"group " + std::to_wstring(id) + (checked ? L" on" : L" off"));
    }
    // The test raises none of these four events. They answer S_OK without a record, so one that
    // did arrive would not show in m_calls.
    STDMETHOD(OnCheckboxChanged)(LONG, VARIANT_BOOL) override { return S_OK; }
    STDMETHOD(OnOptionChosen)(LONG) override { return S_OK; }
    STDMETHOD(OnTextChanged)(LONG, BSTR) override { return S_OK; }
    STDMETHOD(OnNumberChanged)(LONG, double) override { return S_OK; }
    STDMETHOD(OnListboxSelection)(LONG id, LONG item) override
    {
        return Note(L"list " + std::to_wstring(id) + L" " + std::to_wstring(item));
    }
    STDMETHOD(OnComboboxSelection)(LONG id, LONG item) override
    {
        return Note(L"combo " + std::to_wstring(id) + L" " + std::to_wstring(item));
    }

    HRESULT Note(const std::wstring& text)
    {
        m_calls.push_back(text);
        return S_OK;
    }
    std::vector<std::wstring> m_calls;
};

TEST(HostPropertyManager, ControlsAnswerTheirKindAndHandlersHearTheUser)
{
    CComPtr<IVortell> host;
    ASSERT_EQ(vortell::CreateVortellHost(L"34.0.0", L"english", &host), S_OK);
    vortell::HostControl* control = vortell::GetHostControl(host);
    CComQIPtr<IVoPropertyManager> manager(host);
    ASSERT_TRUE(manager);

    CComObject<RecordingHandler>* handler = nullptr;
    ASSERT_EQ(CComObject<RecordingHandler>::CreateInstance(&handler), S_OK);
    // CreateInstance gives an object with no references yet, so this pointer takes the first. It
    // also keeps the handler alive after the page lets go, when m_calls is still read through the
    // raw pointer.
    CComPtr<IUnknown> handlerReference(handler->GetUnknown());
    CComPtr<IVoPMPage> page;
    // Starts at a value neither call is expected to report, so the 1 and the 0 below must be
    // written by CreatePage.
    LONG error = 7;
    EXPECT_EQ(manager->CreatePage(CComBSTR(L"P"), 3, host, &error, &page), E_NOINTERFACE)
        << "the handler must answer the handler interface";
    EXPECT_EQ(error, 1);
    ASSERT_EQ(manager->CreatePage(CComBSTR(L"P"), 3, handlerReference, &error, &page), S_OK);
    EXPECT_EQ(error, 0);

    CComPtr<IVoPMGroup> group;
    ASSERT_EQ(page->AddGroup(10, CComBSTR(L"G"), 5, &group), S_OK);
    CComPtr<IVoPMControl> list;
    ASSERT_EQ(group->AddControl(11, voPMListbox, CComBSTR(L"L"), CComBSTR(L"tip"), &list), S_OK);
    CComPtr<IVoPMControl> unknownKind;
    EXPECT_EQ(group->AddControl(12, 10, CComBSTR(L"X"), nullptr, &unknownKind), E_INVALIDARG);
    EXPECT_FALSE(unknownKind);

    EXPECT_TRUE(CComQIPtr<IVoPMListbox>(list));
    EXPECT_FALSE(CComQIPtr<IVoPMCombobox>(list)) << "only its own kind's interface";
    EXPECT_FALSE(CComQIPtr<IVoPMNumberbox>(list));
    BSTR items[] = {SysAllocString(L"a"), SysAllocString(L"b")};
    EXPECT_EQ(CComQIPtr<IVoPMListbox>(list)->AddItems(2, items), S_OK);
    // The strings are freed before the host's record of them is compared, so AddItems has to keep
    // copies.
    for (BSTR item : items)
        SysFreeString(item);
    EXPECT_EQ(list->SetEnabled(VARIANT_FALSE), S_OK);
    EXPECT_EQ(page->Show(), S_OK);

    EXPECT_EQ(control->CheckPMGroup(0, 10, true), S_OK);
    EXPECT_EQ(control->ChoosePMItem(0, 11, 1), S_OK);
    // Two items have indexes 0 and 1, so 2 is refused and the handler hears nothing: the final
    // list holds a single listbox line.
    EXPECT_EQ(control->ChoosePMItem(0, 11, 2), E_INVALIDARG);
    // A copy of the state at this moment, which is why the closed flag is read from a fresh call
    // later.
    auto records = control->PropertyManagerPages();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].shown, 1);
    EXPECT_FALSE(records[0].groups[0].checked)
        << "the handler sets the group's state, not the host";
    const auto& listRecord = records[0].groups[0].controls.at(0);
    EXPECT_EQ(listRecord.items, (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_FALSE(listRecord.enabled);
    EXPECT_EQ(listRecord.tooltip, L"tip");

    // Unloading the add-ins closes their pages: the handler hears it once and is let go.
    control->UnloadAddins();
    control->UnloadAddins();
    EXPECT_EQ(handler->m_calls,
              (std::vector<std::wstring>{L"group 10 on", L"list 11 1", L"closed"}));
    EXPECT_TRUE(control->PropertyManagerPages()[0].closed);
    EXPECT_EQ(page->Show(), E_UNEXPECTED);
    EXPECT_EQ(control->CheckPMGroup(0, 10, false), E_INVALIDARG);
}
} // namespace
