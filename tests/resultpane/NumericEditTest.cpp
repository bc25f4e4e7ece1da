// The rule-limit fields: resting the mouse over one asks the control for its help
// pop-up; the field itself shows no tip and takes whatever is typed.
#include "PaneDialogTest.h"

#include <CQelEditEx.h>

namespace
{
using namespace qelvane::test;

class NumericEditTest : public PaneDialogTest
{
protected:
    void SetUp() override
    {
        PaneDialogTest::SetUp();
        // The message loop pre-translates as the pane's control has the host's
        // loop do: every window of the pane sees the mouse first.
        m_driver.setPreTranslate(
            [](MSG& message) { return CWnd::WalkPreTranslateTree(nullptr, &message) != FALSE; });
        m_dialog->ShowView(PaneViewSettings);
        m_driver.pump();
    }

    void showPanel(int radio)
    {
        chooseProcess(radio);
        m_dialog->ShowView(PaneViewSettings);
        m_driver.pump();
    }

    CQelEditEx& field(int id)
    {
        return *dynamic_cast<CQelEditEx*>(CWnd::FromHandlePermanent(item(id)));
    }

    // The texts of the tooltip windows that show.
    std::vector<std::wstring> shownTips() const
    {
        std::vector<std::wstring> texts;
        for (HWND window = GetWindow(GetDesktopWindow(), GW_CHILD); window;
             window = GetWindow(window, GW_HWNDNEXT))
        {
            wchar_t name[64]{};
            GetClassNameW(window, name, 64);
            if (std::wstring(name) == TOOLTIPS_CLASSW && IsWindowVisible(window))
            {
                wchar_t text[128]{};
                GetWindowTextW(window, text, 128);
                texts.emplace_back(text);
            }
        }
        return texts;
    }
};

TEST_F(NumericEditTest, RestingOverAFieldAsksForItsHelpWithItsId)
{
    const struct
    {
        int radio;
        std::vector<int> fields;
    } panels[] = {{7067, {7072, 7075, 7078, 7081, 7094, 7084, 7087}},
                  {7097, {7111, 7108, 7105, 7114, 7117, 7122}},
                  {7151, {7154, 7155}}};
    for (const auto& panel : panels)
    {
        showPanel(panel.radio);
        for (const int id : panel.fields)
        {
            m_owner.m_events.clear();
            m_driver.moveMouse(item(id), POINT{3, 3});
            m_driver.moveMouse(item(id), POINT{60, 15});
            EXPECT_TRUE(m_owner.events().empty()) << id;
            m_driver.rest();
            EXPECT_EQ(m_owner.events(),
                      std::vector<std::string>{"OnDisplayTooltip2 " + std::to_string(id) + " TRUE"})
                << id;
            for (const auto& tip : shownTips())
                EXPECT_EQ(tip, L"") << id;
        }
    }
}

// One request per entry: resting longer asks nothing more; leaving and coming
// back asks again.
TEST_F(NumericEditTest, EachEntryIntoAFieldAsksOnce)
{
    m_driver.moveMouse(item(7072));
    m_driver.rest();
    m_driver.rest(6000);
    m_driver.moveMouse(item(7072), POINT{10, 5});
    m_driver.rest();
    EXPECT_EQ(m_owner.events(), std::vector<std::string>{"OnDisplayTooltip2 7072 TRUE"});

    m_driver.moveMouse(m_dialog->GetSafeHwnd(), POINT{240, 300});
    m_driver.moveMouse(item(7072));
    m_driver.rest();
    EXPECT_EQ(m_owner.events(), (std::vector<std::string>{"OnDisplayTooltip2 7072 TRUE",
                                                          "OnDisplayTooltip2 7072 TRUE"}));
}

TEST_F(NumericEditTest, AFieldWithoutItsIdNeverAsks)
{
    field(7075).SetTooltipId(0);
    m_driver.moveMouse(item(7075));
    m_driver.rest();
    EXPECT_TRUE(m_owner.events().empty());
}

// The field takes any text as typed; checking it against digits and decimal
// points is an explicit step that puts the last good text back.
TEST_F(NumericEditTest, TypedTextIsKeptAndValidationPutsBackTheLastNumber)
{
    m_driver.click(item(7072));
    m_driver.type(L"abc");
    wchar_t text[16]{};
    GetDlgItemTextW(m_dialog->GetSafeHwnd(), 7072, text, 16);
    EXPECT_STREQ(text, L"abc");

    const struct
    {
        const wchar_t* shown;
        const wchar_t* kept;
    } steps[] = {{L"abc", L""}, {L"12.5", L"12.5"}, {L"1a", L"12.5"},   {L"", L""},
                 {L"7", L"7"},  {L"-3", L"7"},      {L"0.25", L"0.25"}, {L"1,5", L"0.25"}};
    for (const auto& step : steps)
    {
        SetDlgItemTextW(m_dialog->GetSafeHwnd(), 7072, step.shown);
        field(7072).ValidateText();
        GetDlgItemTextW(m_dialog->GetSafeHwnd(), 7072, text, 16);
        EXPECT_STREQ(text, step.kept) << step.shown;
    }
}
} // namespace
