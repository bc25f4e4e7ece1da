// Typed limits, up-down steps and process clicks of the parameter panels: what is kept in
// the block and the part's copy, what the field shows afterwards and what is refused.
#include <ParameterInput.h>

#include "ParameterFieldPane.h"

#include <DelegatingHost.h>
#include <EnglishModuleTest.h>

#include <MessageBoxTexts.h>
#include <user/Headless.h>
#include <vortell/HostControl.h>
#include <win32/observe.h>

#include <gtest/gtest.h>

#include <atlbase.h>

#include <numbers>
#include <optional>
#include <string>

namespace
{
using namespace qelvane::test;

// Each character is cut to one byte, which is enough for the trace text of a failing case.
std::string Narrow(const CString& text)
{
    std::string narrow;
    for (int i = 0; i < text.GetLength(); ++i)
        narrow += static_cast<char>(text[i]);
    return narrow;
}

class ParameterInputTest : public EnglishModuleTest
{
protected:
    void SetUp() override
    {
        m_previous = AfxGetResourceHandle();
        AfxSetResourceHandle(s_english);
        win32::observe::clearMessageBoxes();
        // The copy starts equal to the block, so a later difference comes from the call under
        // test.
        m_copy = m_params.Copy();
        // A plain BS_RADIOBUTTON does not check itself when clicked, so the tests set the state
        // themselves.
        m_pane = CreateParameterFieldPane(BS_RADIOBUTTON);
        // The lookup captures the window handle by value. ParameterInput finds its fields through
        // it alone, which lets a test pass an empty lookup to stand for a missing pane.
        m_windows = [pane = m_pane](int id) { return GetDlgItem(pane, id); };
    }
    void TearDown() override
    {
        // Destroying the pane also destroys its child controls, and it is done before the headless
        // window state is reset.
        DestroyWindow(m_pane);
        AfxSetResourceHandle(m_previous);
        user::headless::reset();
    }

    // Each call builds a new object over the same block, windows and copy, so whatever carries
    // over from one step to the next lives in those three.
    ParameterInput Input() { return ParameterInput(m_params, m_windows, &m_copy); }
    CString Shown(int id) const
    {
        wchar_t text[256] = {};
        GetDlgItemTextW(m_pane, id, text, 256);
        return text;
    }
    // Types the text into the field and leaves it.
    void Leave(int id, LPCWSTR text)
    {
        SetDlgItemTextW(m_pane, id, text);
        Input().ValidateField(id);
    }
    // Expected messages are loaded by string id, so the tests do not repeat the wording. This
    // needs the English resource handle set in SetUp.
    static std::wstring Text(UINT id)
    {
        CString text;
        text.LoadString(id);
        return text.GetString();
    }

    RuleParamSet m_params;
    RuleParamCopy m_copy;
    HINSTANCE m_previous = nullptr;
    HWND m_pane = nullptr;
    FieldWindowLookup m_windows;
};

TEST_F(ParameterInputTest, ATypedValueIsKeptInItsHeldUnitOrTheOldOneComesBack)
{
    // Lengths are kept in millimetres and angles in degrees, while the shown text uses the
    // document's units. With inches, "0.02" is kept as 0.02 * 25.4 = 0.508, and "3 mm" stays 3 but
    // shows 3 / 25.4 = 0.12 in. One sextant is 60 degrees, so "0.5" is kept as 30, while "0.1 deg"
    // would read 0.00 sextant and is refused.
    const struct
    {
        int lengthUnit;
        int lengthDecimals;
        int angleUnit;
        int id;
        const wchar_t* typed;
        double kept;
        const wchar_t* shown;
    } cases[] = {
        // Ratios and percentages.
        {0, 2, 0, 7072, L"3.5", 3.5, L"3.50"},
        {0, 2, 0, 7072, L" 12 apples", 12, L"12.00"},
        {0, 2, 0, 7072, L"0.001", 2.75, L"2.75"}, // in range, but it would read 0.00
        {0, 2, 0, 7072, L"abc", 2.75, L"2.75"},
        {0, 2, 0, 7072, L"-4", 2.75, L"2.75"},
        {0, 2, 0, 7072, L"100001", 2.75, L"2.75"},
        {0, 0, 0, 7111, L"2.4", 2.4, L"2"},
        {0, 2, 0, 7075, L"150", 75, L"75.00 %"},
        {0, 2, 0, 7075, L"100 %", 100, L"100.00 %"},
        {0, 2, 0, 7094, L"12.5", 12.5, L"12.50 %"},
        // Lengths: in the document's unit unless a unit name follows the number.
        {0, 2, 0, 7081, L"1 in", 25.4, L"25.40 mm"},
        {0, 2, 0, 7081, L"1\"", 25.4, L"25.40 mm"},
        {0, 2, 0, 7084, L"0.1", 0.1, L"0.10 mm"},
        {0, 2, 0, 7084, L"0.1 furlong", 0.1, L"0.10 mm"},
        {3, 2, 0, 7084, L"0.02", 0.508, L"0.02 in"},
        {3, 2, 0, 7122, L"3 mm", 3, L"0.12 in"},
        {3, 2, 0, 7084, L"0.001 in", 0.25, L"0.01 in"}, // would read 0.00 in
        {2, 3, 0, 7122, L"0.004", 4, L"0.004 m"},
        {2, 3, 0, 7122, L"200", 5, L"0.005 m"}, // 200000 mm is out of range
        {0, 2, 0, 7155, L"4.5 mm", 4.5, L"4.50 mm"},
        {0, 2, 0, 7154, L"0", 2, L"2.00 mm"},
        // The angle, in degrees whatever the document shows.
        {0, 2, 0, 7087, L"2.5", 2.5, L"2.50 deg"},
        {0, 2, 0, 7087, L"400", 1, L"1.00 deg"},
        {0, 2, 0, 7087, L"400deg", 1, L"1.00 deg"},
        {0, 2, 0, 7087, L"0.001", 1, L"1.00 deg"},
        {0, 2, 0, 7087, L"no angle", 1, L"1.00 deg"},
        {0, 2, 0, 7087, L"1 sextant", 60, L"60.00 deg"},
        {0, 2, 1, 7087, L"1deg30'", 1.5, L"1.00deg30.00'"},
        {0, 2, 1, 7087, L"45'", 0.75, L"0.00deg45.00'"},
        {0, 2, 1, 7087, L"400deg30'", 1, L"1.00deg0.00'"},
        {0, 2, 1, 7087, L"0.001'", 1, L"1.00deg0.00'"},
        {0, 2, 2, 7087, L"1deg15'27\"", 1 + 15 / 60.0 + 27 / 3600.0, L"1.00deg15.00'27.00\""},
        {0, 2, 3, 7087, L"0.5", 30, L"0.50 sextant"},
        {0, 2, 3, 7087, L"0.5 deg", 0.5, L"0.01 sextant"},
        {0, 2, 3, 7087, L"0.1 deg", 1, L"0.02 sextant"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.id) + " " + Narrow(c.typed) + " unit " +
                     std::to_string(c.lengthUnit) + "/" + std::to_string(c.angleUnit));
        // Every case starts from the default limits, since a refused value must bring back the
        // default listed in the table and not what an earlier case kept.
        m_params.Restore(RuleParamSet().Copy());
        m_copy = m_params.Copy();
        m_params.SetDocumentUnits(c.lengthUnit, c.lengthDecimals, c.angleUnit, 2);
        // The same index addresses a limit in the block and in the part's copy.
        const int index = LimitIndexOfField(c.id);
        Leave(c.id, c.typed);
        EXPECT_NEAR(m_params.Limit(index), c.kept, 1e-9);
        EXPECT_EQ(m_copy.limits[index], m_params.Limit(index)) << "the part's copy follows";
        EXPECT_EQ(Shown(c.id), c.shown);
        // A value out of range or unreadable is refused silently; the messages are kept for the
        // order of the wall thicknesses.
        EXPECT_TRUE(TakeMessageBoxTexts().empty());
    }
}

TEST_F(ParameterInputTest, AFieldLeftAsItShowsKeepsTheLimitAtFullPrecision)
{
    // Inches with one place: both wall thicknesses read 0.1 in, which as typed values
    // would be equal and refused.
    m_params.SetDocumentUnits(3, 1, 2, 2);
    // 2.99 mm is 0.1177 in and 3 mm is 0.1181 in, so one decimal place cannot tell them apart.
    m_params.SetLimit(kMinimumWallLimit, 2.99);
    m_params.SetLimit(kMaximumWallLimit, 3.0);
    m_params.SetLimit(3, 0.51);
    // 1.2575 degrees is 1 degree, 15 minutes and 27 seconds, the form in which angle unit 2 shows
    // it.
    m_params.SetLimit(kAngularToleranceLimit, 1.2575);
    // The fields must first show what the block holds, because a text equal to the shown one is
    // what marks a field as unchanged.
    m_params.ShowRuleParameters(m_windows);
    ASSERT_EQ(Shown(7154), L"0.1 in");
    for (const int id : {7154, 7155, 7081, 7087})
        Input().ValidateField(id);
    EXPECT_EQ(m_params.Limit(kMinimumWallLimit), 2.99);
    EXPECT_EQ(m_params.Limit(kMaximumWallLimit), 3.0);
    EXPECT_EQ(m_params.Limit(3), 0.51);
    EXPECT_EQ(m_params.Limit(kAngularToleranceLimit), 1.2575);
    EXPECT_TRUE(TakeMessageBoxTexts().empty());

    // Typed, the value is read from the text.
    m_params.SetDocumentUnits(3, 2, 2, 2);
    // The limit of 0.51 mm would show as "0.02 in". The text without the unit differs from that,
    // so it counts as typed and gives 0.02 * 25.4 = 0.508.
    Leave(7081, L"0.02");
    EXPECT_NEAR(m_params.Limit(3), 0.508, 1e-12);
}

TEST_F(ParameterInputTest, WallThicknessesMustStayInOrder)
{
    // The defaults are 2 mm and 3 mm. A minimum equal to the maximum is already refused, so the
    // order is strict.
    Leave(7154, L"3");
    EXPECT_EQ(TakeMessageBoxTexts(), std::vector<std::wstring>{Text(81)});
    EXPECT_EQ(m_params.Limit(kMinimumWallLimit), 2);
    EXPECT_EQ(Shown(7154), L"2.00 mm");

    Leave(7155, L"2 mm");
    EXPECT_EQ(TakeMessageBoxTexts(), std::vector<std::wstring>{Text(80)});
    EXPECT_EQ(m_params.Limit(kMaximumWallLimit), 3);
    EXPECT_EQ(Shown(7155), L"3.00 mm");

    // Out of range is refused without a message, before the order is looked at.
    Leave(7155, L"-1");
    EXPECT_TRUE(TakeMessageBoxTexts().empty());

    // The maximum has to be raised first; against the old maximum of 3 the minimum of 9.5 would be
    // refused.
    Leave(7155, L"10");
    Leave(7154, L"9.5");
    EXPECT_EQ(m_params.Limit(kMinimumWallLimit), 9.5);
    EXPECT_EQ(m_copy.limits[kMinimumWallLimit], 9.5);
    EXPECT_EQ(m_copy.limits[kMaximumWallLimit], 10);
    EXPECT_TRUE(TakeMessageBoxTexts().empty());
}

TEST_F(ParameterInputTest, TheResetButtonFollowsWhatIsKept)
{
    HWND reset = GetDlgItem(m_pane, RuleParamSet::kResetButtonId);
    // The pane creates the button visible, so it is hidden here to make its appearance the result
    // of the first kept change.
    ShowWindow(reset, SW_HIDE);
    Leave(7072, L"3");
    EXPECT_TRUE(IsWindowVisible(reset));
    // 2.75 is the default of this limit, so nothing differs any more and the button goes away.
    Leave(7072, L"2.75");
    EXPECT_FALSE(IsWindowVisible(reset));
    // Zero is refused and the default stays, so there is still nothing to reset.
    Leave(7072, L"0");
    EXPECT_FALSE(IsWindowVisible(reset));
}

TEST_F(ParameterInputTest, WithoutThePaneOrForAnotherControlNothingChanges)
{
    // The empty lookup finds no window, and the call must return without touching the block.
    ParameterInput(m_params, {}, &m_copy).ValidateField(7072);
    SetDlgItemTextW(m_pane, 7090, L"9");
    // 7090 is a field of the pane but has no limit behind it, so its text is neither read nor
    // rewritten.
    Input().ValidateField(7090);
    EXPECT_EQ(Shown(7090), L"9");
    SetDlgItemTextW(m_pane, 7072, L"9");
    ParameterInput(m_params, m_windows, nullptr).ValidateField(7072);
    EXPECT_EQ(m_params.Limit(0), 9) << "a part without a copy still changes the block";
    EXPECT_EQ(m_copy.limits[0], 2.75);
}

class ParameterSpinTest : public ParameterInputTest
{
protected:
    void SetUp() override
    {
        // The base sets up the pane and block first; the host is needed because the step sizes are
        // read from its preferences.
        ParameterInputTest::SetUp();
        ASSERT_EQ(vortell::CreateVortellHost(L"34.0.0", L"english", &m_host), S_OK);
    }
    void Step(int id, bool up) { Input().Spin(m_host, id, up ? TRUE : FALSE); }

    CComPtr<IVortell> m_host;
};

TEST_F(ParameterSpinTest, EachFieldStepsByItsOwnAmount)
{
    // The length preferences are in metres, so these are 2 mm and 25.4 mm. The document's length
    // unit decides which of the two applies.
    ASSERT_EQ(m_host->SetUserPreferenceDouble(voPrefLengthStep, 0.002), S_OK);
    ASSERT_EQ(m_host->SetUserPreferenceDouble(voPrefLengthStepInch, 0.0254), S_OK);
    ASSERT_EQ(m_host->SetUserPreferenceDouble(voPrefAngleStep, 0.25), S_OK);
    // Each kept value is the default plus or minus one step. For 7081 that is 0.5 + 2 = 2.5 in a
    // metric document and 0.5 + 25.4 = 25.9 in an inch one, shown as 1.02 in. For 7087 a quarter
    // of 60 degrees gives 1 + 15 = 16.
    const struct
    {
        int lengthUnit;
        int id;
        bool up;
        double kept;
        const wchar_t* shown;
    } cases[] = {
        {0, 7072, true, 3.75, L"3.75"},
        {0, 7075, false, 74, L"74.00 %"},
        {0, 7117, true, 9, L"9.00"},
        {0, 7081, true, 2.5, L"2.50 mm"},  // the metric step, 2 mm
        {3, 7081, true, 25.9, L"1.02 in"}, // the inch step, 25.4 mm
        {0, 7122, false, 3, L"3.00 mm"},   // the metric step
        {3, 7155, true, 4, L"0.16 in"},    // the wall always moves by 1 mm
        {0, 7087, true, 16, L"16.00 deg"}, // 0.25 of the fourth angle unit
        {0, 7154, false, 1, L"1.00 mm"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.id) + (c.up ? " up" : " down"));
        m_params.Restore(RuleParamSet().Copy());
        m_copy = m_params.Copy();
        m_params.SetDocumentUnits(c.lengthUnit, 2, 0, 2);
        const int index = LimitIndexOfField(c.id);
        Step(c.id, c.up);
        EXPECT_NEAR(m_params.Limit(index), c.kept, 1e-9);
        EXPECT_NEAR(m_copy.limits[index], c.kept, 1e-9);
        EXPECT_EQ(Shown(c.id), c.shown);
    }
    EXPECT_TRUE(TakeMessageBoxTexts().empty());
}

TEST_F(ParameterSpinTest, AStepOutOfRangeOrOrderChangesNothing)
{
    m_params.SetLimit(0, 1);
    // The edit fields are created empty, so the text is put in by hand to show that the refused
    // step leaves it alone.
    SetDlgItemTextW(m_pane, 7072, L"1.00");
    Step(7072, false);
    EXPECT_EQ(m_params.Limit(0), 1);
    EXPECT_EQ(Shown(7072), L"1.00");
    EXPECT_TRUE(TakeMessageBoxTexts().empty());

    // One step up from 100 would be 101 percent, which is out of range and refused without a
    // message.
    m_params.SetLimit(1, 100);
    Step(7075, true);
    EXPECT_EQ(m_params.Limit(1), 100);

    // Steps obey the same strict order as typed values: 2 + 1 would meet the maximum of 3, and
    // below, 3 - 1 would meet the minimum of 2.
    Step(7154, true);
    EXPECT_EQ(TakeMessageBoxTexts(), std::vector<std::wstring>{Text(81)});
    EXPECT_EQ(m_params.Limit(kMinimumWallLimit), 2);
    Step(7155, false);
    EXPECT_EQ(TakeMessageBoxTexts(), std::vector<std::wstring>{Text(80)});
    EXPECT_EQ(m_params.Limit(kMaximumWallLimit), 3);
    EXPECT_EQ(m_copy.limits[kMinimumWallLimit], 2);
    EXPECT_EQ(m_copy.limits[kMaximumWallLimit], 3);

    // Not a field, or no host: nothing.
    Step(7073, true);
    Input().Spin(nullptr, 7072, TRUE);
    EXPECT_EQ(m_params.Limit(0), 1);
}

TEST_F(ParameterSpinTest, StepsComeFromTheHostsPreferencesOrAreATenth)
{
    EXPECT_DOUBLE_EQ(ParameterInput::LengthStep(m_host, 0), 1.0);
    EXPECT_DOUBLE_EQ(ParameterInput::LengthStep(m_host, 3), 2.54);
    // The angle preference is read in the fourth angle unit.
    EXPECT_DOUBLE_EQ(ParameterInput::AngleStep(m_host), 60 * std::numbers::pi / 180);

    // Only the preference call is replaced, and it fails without writing to its output, so the
    // fallback has to come from ParameterInput itself.
    struct NoPreferences : DelegatingHost
    {
        using DelegatingHost::DelegatingHost;
        STDMETHODIMP GetUserPreferenceDouble(LONG, double*) override { return E_FAIL; }
    } failing(m_host);
    EXPECT_DOUBLE_EQ(ParameterInput::LengthStep(&failing, 3), 0.1);
    EXPECT_DOUBLE_EQ(ParameterInput::AngleStep(&failing), 0.1);
    m_params.SetLimit(3, 0.5);
    // The fallback is added as it is in the held unit: 0.5 + 0.1 = 0.6 mm.
    Input().Spin(&failing, 7081, TRUE);
    EXPECT_DOUBLE_EQ(m_params.Limit(3), 0.6);
}

TEST_F(ParameterSpinTest, SomeStepsShowEveryFieldAgain)
{
    // With the default maximum of 3, stepping 7154 from 2 to 3 would be refused and the fields
    // would not be shown again.
    m_params.SetLimit(kMaximumWallLimit, 10);
    for (const int id : {7087, 7122, 7154})
    {
        // The word serves as a marker: it is replaced by "2.75" only if the step rewrites fields
        // other than its own.
        SetDlgItemTextW(m_pane, 7072, L"typed");
        Step(id, true);
        EXPECT_EQ(Shown(7072), L"2.75") << id;
    }
    SetDlgItemTextW(m_pane, 7072, L"typed");
    Step(7084, true);
    EXPECT_EQ(Shown(7072), L"typed");
}

TEST_F(ParameterInputTest, AProcessClickSetsTheFlagsShowsThePanelAndKeepsThemForThePart)
{
    // A checked radio leaves its own flag as the only one set, and 7067 stands for none of the
    // three. An unchecked radio clears just its own flag, so unchecking 7067 changes nothing.
    const struct
    {
        int radio;
        int state;
        int turned, sheetMetal, moulded;
        std::optional<bool> turningEnabled; // unset: left as it was
    } cases[] = {
        {7068, BST_CHECKED, 1, 0, 0, true},           {7067, BST_CHECKED, 0, 0, 0, false},
        {7097, BST_CHECKED, 0, 1, 0, std::nullopt},   {7151, BST_CHECKED, 0, 0, 1, std::nullopt},
        {7068, BST_UNCHECKED, 0, 1, 1, std::nullopt}, {7151, BST_UNCHECKED, 1, 1, 0, std::nullopt},
        {7097, BST_UNCHECKED, 1, 0, 1, std::nullopt}, {7067, BST_UNCHECKED, 1, 1, 1, std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.radio) + " state " + std::to_string(c.state));
        // All three set before the unchecked cases, none before the checked ones.
        const int before = c.state == BST_UNCHECKED ? 1 : 0;
        m_params.SetProcessFlags(before, before, before);
        // The fields start enabled, so a case that must leave them as they were expects them
        // enabled at the end.
        for (const int id : {7081, 7090, 7094, 7095})
            EnableWindow(GetDlgItem(m_pane, id), TRUE);
        // BM_SETCHECK only sets the state; the handler is called directly below and reads that
        // state from the button.
        SendMessageW(GetDlgItem(m_pane, c.radio), BM_SETCHECK, c.state, 0);
        int shownViews = 0;
        Input().ProcessRadioClicked(c.radio, [&] { ++shownViews; });
        // The panel is shown exactly once per call, also when the radio turns out to be unchecked.
        EXPECT_EQ(shownViews, 1);
        EXPECT_EQ(m_params.Turned(), c.turned);
        EXPECT_EQ(m_params.SheetMetal(), c.sheetMetal);
        EXPECT_EQ(m_params.Moulded(), c.moulded);
        EXPECT_EQ(m_copy.turned, c.turned);
        EXPECT_EQ(m_copy.sheetMetal, c.sheetMetal);
        EXPECT_EQ(m_copy.moulded, c.moulded);
        for (const int id : {7081, 7090, 7094, 7095})
            EXPECT_EQ(IsWindowEnabled(GetDlgItem(m_pane, id)) != FALSE,
                      c.turningEnabled.value_or(true))
                << id;
    }
}
} // namespace
