// The sample property-manager page as DisplayPMP shows it in the host, and its second
// group's check box.
#include <QELEngine.h>

#include <DelegatingHost.h>
#include <TempPlatformRoot.h>
#include <VoPropertyManager.h>
#include <vortell/HostControl.h>

#include <gtest/gtest.h>

namespace
{
using vortell::PMControlRecord;
using vortell::PMGroupRecord;

class SamplePage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(vortell::CreateVortellHost(L"34.0.0", L"english", &m_host), S_OK);
        m_control = vortell::GetHostControl(m_host);
        // CreateInstance returns an object with a reference count of zero, so the AddRef that
        // follows makes the reference the fixture owns.
        ASSERT_EQ(CComObject<QELEngine>::CreateInstance(&m_engine), S_OK);
        m_engine->AddRef();
    }
    void TearDown() override
    {
        // The result is not checked, since a test may have disconnected already. The call has to
        // come before Release, while the engine is still held.
        VARIANT_BOOL disconnected = VARIANT_FALSE;
        CComQIPtr<IVoAddin>(m_engine)->DisconnectFromHost(&disconnected);
        m_engine->Release();
    }

    void Connect(IVortell* host)
    {
        VARIANT_BOOL connected = VARIANT_FALSE;
        ASSERT_EQ(CComQIPtr<IVoAddin>(m_engine)->ConnectToHost(host, 1, &connected), S_OK);
    }

    // DisplayPMP as a script calls it.
    HRESULT DisplayByName()
    {
        // The cast picks the interface from which the query for IDispatch starts.
        CComQIPtr<IDispatch> dispatch(static_cast<IQELEngine*>(m_engine));
        // GetIDsOfNames takes pointers to writable characters, so the name cannot be passed as a
        // literal.
        std::wstring name = L"DisplayPMP";
        LPOLESTR names[] = {name.data()};
        DISPID id = DISPID_UNKNOWN;
        EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
        // The method has no arguments. Result, exception and argument-error pointers are null, so
        // the HRESULT is the one answer that comes back.
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        return dispatch->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);
    }

    std::vector<bool> GroupTwoEnabled()
    {
        std::vector<bool> enabled;
        // The records are kept in a local, so the references the loop takes into them stay valid.
        // A missing page or group makes at() throw instead of reading past the end.
        const auto pages = m_control->PropertyManagerPages();
        for (const PMControlRecord& control : pages.at(0).groups.at(1).controls)
            enabled.push_back(control.enabled);
        return enabled;
    }

    qelvane::test::TempPlatformRoot m_root;
    CComPtr<IVortell> m_host;
    vortell::HostControl* m_control = nullptr;
    // A plain pointer that stands for one counted reference, taken in SetUp and given back in
    // TearDown.
    CComObject<QELEngine>* m_engine = nullptr;
};

TEST_F(SamplePage, ShowsOneControlOfEachKindInTwoGroupsOnceAndThenAgain)
{
    Connect(m_host);
    EXPECT_EQ(DisplayByName(), S_OK);
    EXPECT_EQ(DisplayByName(), S_OK);

    const auto pages = m_control->PropertyManagerPages();
    ASSERT_EQ(pages.size(), 1u) << "the second call shows the same page";
    const auto& page = pages[0];
    EXPECT_EQ(page.title, L"Example PropertyManager");
    EXPECT_EQ(page.options, 3);
    EXPECT_EQ(page.message, L"Information message that can be displayed as necessary.");
    EXPECT_EQ(page.messageDisplay, 4);
    // Both calls reached the one page: it was shown twice and not built twice.
    EXPECT_EQ(page.shown, 2);
    ASSERT_EQ(page.groups.size(), 2u);

    const std::vector<std::wstring> fish = {L"One Fish", L"Two Fish", L"Red Fish", L"Blue Fish"};
    const PMGroupRecord& one = page.groups[0];
    EXPECT_EQ(one.id, 1190);
    EXPECT_EQ(one.caption, L"Group &1");
    EXPECT_EQ(one.options, 12);
    const PMGroupRecord& two = page.groups[1];
    EXPECT_EQ(two.id, 1200);
    EXPECT_EQ(two.caption, L"Group &2");
    EXPECT_EQ(two.options, 5);
    EXPECT_FALSE(two.checked);

    // Each row gives a group, the position in that group and what is expected there. The group
    // references point into pages, which must outlive the table.
    const struct
    {
        const PMGroupRecord& group;
        std::size_t index;
        LONG id;
        LONG kind;
        const wchar_t* caption;
        const wchar_t* tooltip;
    } controls[] = {
        {one, 0, 1280, voPMTextbox, L"Sample text box", L"Text box"},
        {one, 1, 1170, voPMCheckbox, L"Sample check box", L"Check box"},
        {one, 2, 1240, voPMOption, L"Radio button 1", L"Option 1"},
        {one, 3, 1250, voPMOption, L"Radio button 2", L"Option 2"},
        {one, 4, 1260, voPMOption, L"Radio button 3", L"Option 3"},
        {one, 5, 1220, voPMListbox, L"Sample list box", L"List box"},
        {two, 0, 1270, voPMSelectionbox, L"Sample selection box", L"Select faces and vertices"},
        {two, 1, 1230, voPMNumberbox, L"Sample number box", L"Number box"},
        {two, 2, 1180, voPMCombobox, L"Sample combo list box", L"Combo box"},
    };
    // The loop below indexes without bounds checks, so a wrong count has to end the test here.
    ASSERT_EQ(one.controls.size(), 6u);
    ASSERT_EQ(two.controls.size(), 3u);
    for (const auto& c : controls)
    {
        const PMControlRecord& control = c.group.controls[c.index];
        SCOPED_TRACE(c.id);
        EXPECT_EQ(control.id, c.id);
        EXPECT_EQ(control.kind, c.kind);
        EXPECT_EQ(control.caption, c.caption);
        EXPECT_EQ(control.tooltip, c.tooltip);
        EXPECT_TRUE(control.visible);
        EXPECT_TRUE(control.enabled);
    }
    EXPECT_EQ(one.controls[0].text, L"");
    EXPECT_FALSE(one.controls[1].checked);
    // Of the three radio buttons the first starts chosen.
    EXPECT_TRUE(one.controls[2].checked);
    EXPECT_FALSE(one.controls[3].checked);
    EXPECT_FALSE(one.controls[4].checked);
    EXPECT_EQ(one.controls[5].items, fish);
    EXPECT_EQ(one.controls[5].height, 50);
    EXPECT_EQ(two.controls[0].filters, (std::vector<LONG>{2, 3}));
    EXPECT_EQ(two.controls[0].height, 50);
    EXPECT_EQ(two.controls[1].unit, 3);
    EXPECT_DOUBLE_EQ(two.controls[1].value, 0.01);
    EXPECT_DOUBLE_EQ(two.controls[1].minimum, -1000);
    EXPECT_DOUBLE_EQ(two.controls[1].maximum, 1000);
    EXPECT_DOUBLE_EQ(two.controls[1].step, 0.0001);
    EXPECT_EQ(two.controls[2].items, fish);
    EXPECT_EQ(two.controls[2].height, 50);
}

TEST_F(SamplePage, GroupTwosCheckBoxEnablesItsThreeControls)
{
    Connect(m_host);
    ASSERT_EQ(DisplayByName(), S_OK);
    // The steps build on each other. The box starts unchecked while its controls start enabled, so
    // the first step, which unchecks it again, is what first disables them.
    const struct
    {
        LONG group;
        bool checked;
        bool groupTwoChecked;
        bool enabled;
    } steps[] = {
        {1200, false, false, false},
        {1200, true, true, true},
        {1190, false, true, true}, // the first group's box changes nothing here
        {1200, false, false, false},
    };
    for (const auto& step : steps)
    {
        ASSERT_EQ(m_control->CheckPMGroup(0, step.group, step.checked), S_OK);
        // The records are fetched anew after the click.
        EXPECT_EQ(m_control->PropertyManagerPages()[0].groups[1].checked, step.groupTwoChecked);
        // Comparing with a vector of three also fails if the group has gained or lost a control.
        EXPECT_EQ(GroupTwoEnabled(), std::vector<bool>(3, step.enabled));
        const auto pages = m_control->PropertyManagerPages();
        for (const PMControlRecord& control : pages[0].groups[0].controls)
            EXPECT_TRUE(control.enabled);
    }
    // Choosing list items shows nothing; what is not there is refused.
    EXPECT_EQ(m_control->ChoosePMItem(0, 1220, 3), S_OK);
    // The combo box holds four items, so 0 to 3 are valid and 4 is one past the end.
    EXPECT_EQ(m_control->ChoosePMItem(0, 1180, 0), S_OK);
    EXPECT_EQ(m_control->ChoosePMItem(0, 1180, 4), E_INVALIDARG);
    // 1280 is the text box, which has no items to choose from.
    EXPECT_EQ(m_control->ChoosePMItem(0, 1280, 0), E_INVALIDARG);
    // There is one page, at index 0, and its groups are 1190 and 1200, so page 1 and group 1300
    // are both refused.
    EXPECT_EQ(m_control->CheckPMGroup(1, 1200, true), E_INVALIDARG);
    EXPECT_EQ(m_control->CheckPMGroup(0, 1300, true), E_INVALIDARG);
}

TEST_F(SamplePage, AHostWithoutPropertyManagerShowsNothing)
{
    // Stands between the engine and the real host. m_control still belongs to the wrapped host, so
    // it would show a page that got through.
    qelvane::test::DelegatingHost withoutPages(m_host);
    Connect(&withoutPages);
    EXPECT_EQ(DisplayByName(), S_OK);
    EXPECT_TRUE(m_control->PropertyManagerPages().empty());
    // The wrapper lives on this test's stack and is gone before TearDown runs, so the engine must
    // let go of it here.
    VARIANT_BOOL disconnected = VARIANT_FALSE;
    CComQIPtr<IVoAddin>(m_engine)->DisconnectFromHost(&disconnected);
}
} // namespace
