// The pane's parameter panels with the add-in behind them, driven as a person would: the
// limits shown in the part's units, typed values taken or refused as the field is left,
// up-down steps, process clicks and the help pop-ups of the fields.
#include <QELEngine.h>
#include <QELResultClient.h>

#include <AddinPaneTest.h>
#include <MessageBoxTexts.h>
#include <atlcom.h>
#include <objbase.h>
#include <vortell/DocumentControl.h>
#include <vortell/HostControl.h>
#include <win32/observe.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <uidriver/WindowSearch.h>

namespace
{
using qelvane::test::TakeMessageBoxTexts;

// Keeps just the low byte of each character, which is enough for the ASCII texts typed in these
// tests; its result goes into trace messages and is not compared.
std::string Narrow(const std::wstring& text)
{
    std::string narrow;
    for (const wchar_t c : text)
        narrow += static_cast<char>(c);
    return narrow;
}

// The engine connected to a host with one block part open and the pane in its settings view.
class ParameterPanel : public qelvane::test::AddinPaneTest<QELEngine>
{
protected:
    ParameterPanel() : AddinPaneTest("panel") { m_checkHostObjectsGo = false; }

    // The order matters: the part is opened with the engine connected and the pane there, its
    // state is checked because PartCopy() dereferences it unchecked, and only then is the settings
    // view started. Units 0, 2, 0, 2 give the fields millimetres and degrees with two decimals,
    // which the typing and up-down tables expect.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AddinPaneTest::SetUp());
        Connect();
        OpenPane();
        OpenCopy(QELVANE_BLOCK_PART, "block.json");
        ASSERT_NE(m_engine->DocumentState(m_part), nullptr);
        ASSERT_EQ(vortell::GetDocumentControl(m_part)->SetUnits(0, 2, 0, 2), S_OK);
        ASSERT_EQ(m_engine->StartConfigurator(), S_OK);
        vortell::HostControl* host = vortell::GetHostControl(m_host);
        // Hands each message the driver pumps to the host first. The lambda holds a bare pointer,
        // so the host must outlive the driver's pumping.
        m_driver.setPreTranslate([host](MSG& message)
                                 { return host->PreTranslateMessage(&message); });
        m_driver.pump();
        // Boxes raised while setting up must not count towards the first ExpectKept().
        win32::observe::clearMessageBoxes();
    }

    // at(0) throws when the host has no pane, so a lost pane ends the test instead of yielding a
    // null window.
    HWND Pane() const { return vortell::GetHostControl(m_host)->TaskpaneViews().at(0).window; }
    HWND Item(int id) const { return uidriver::findDescendant(Pane(), id); }
    std::wstring Shown(int id) const
    {
        // Zero-filled, so a field that is not found reads as an empty string; text beyond 255
        // characters would be cut.
        wchar_t text[256] = {};
        GetWindowTextW(Item(id), text, 256);
        return text;
    }
    void ChooseProcess(int radio)
    {
        // The click is pumped through before returning, so callers may test visibility or click
        // into the new panel at once.
        m_driver.click(Item(radio));
        m_driver.pump();
    }
    // The radio whose panel shows the field.
    static int RadioOf(int field)
    {
        // The ranges are tested from the top down: index 13 and above gives 7151, 7 to 12 gives
        // 7097, 3 and 4 give 7068, and the rest, such as 5, fall through to 7067.
        const int index = LimitIndexOfField(field);
        return index >= 13 ? 7151 : index >= 7 ? 7097 : index == 3 || index == 4 ? 7068 : 7067;
    }
    // Another field of the same panel.
    static int OtherField(int field)
    {
        const int radio = RadioOf(field);
        // Each panel has a preferred neighbour and a second one for when the field is the
        // preferred one itself: 7075 gives 7078, while 7155 gives 7154. Fields under 7068 use the
        // 7067 choices, since those two radios share a panel.
        const int other = radio == 7151 ? 7155 : radio == 7097 ? 7108 : 7078;
        return field == other ? (radio == 7151 ? 7154 : radio == 7097 ? 7111 : 7072) : other;
    }
    // Clicks into the field and types over its whole text.
    void Retype(int field, const std::wstring& text)
    {
        // The click gives the field the focus; End followed by Shift+Home then selects everything,
        // so typing replaces the old text, unit included, instead of adding to it. The new value
        // is not confirmed here: the caller still has to leave the field or press Enter.
        m_driver.click(Item(field));
        m_driver.press(VK_END);
        m_driver.press(VK_HOME, uidriver::Shift);
        m_driver.type(text);
    }
    // A reference into the engine's state for the open part, so it shows later changes; it needs
    // m_part to have a document state.
    RuleParamCopy& PartCopy() { return m_engine->DocumentState(m_part)->params; }
    // The field's limit as the settings and the part's copy keep it and the field shows it,
    // and the one message box shown for it (none for message 0).
    void ExpectKept(int field, double kept, const std::wstring& shown, UINT message)
    {
        // One index serves both the engine's settings and the part's copy, so a value that reached
        // only one of them fails here.
        const int index = LimitIndexOfField(field);
        EXPECT_NEAR(m_engine->Params().Limit(index), kept, 1e-9);
        EXPECT_NEAR(PartCopy().limits[index], kept, 1e-9);
        EXPECT_EQ(Shown(field), shown);
        // Taking the boxes also empties the record, so each table row sees only its own. An
        // unexpected box fails the row even when the value is right.
        EXPECT_EQ(TakeMessageBoxTexts(), message == 0 ? std::vector<std::wstring>{}
                                                      : std::vector<std::wstring>{Text(message)});
    }
    static std::wstring Text(UINT id)
    {
        // Loads the wanted text from the string resources, so the tests do not depend on its
        // wording. An unknown id would give an empty string.
        CString text;
        text.LoadString(id);
        return text.GetString();
    }
    // The list grows over a test, so callers look at back() for the latest note and at size() to
    // see whether one was added.
    std::vector<vortell::PopupNoteRecord> Notes() const
    {
        return vortell::GetHostControl(m_host)->PopupNotes();
    }
};

// The order is tied to the shown lists in the next test, which are read by the same position
// without a bounds check: a field added here needs a text in each of those rows.
constexpr int kFields[] = {7072, 7075, 7078, 7081, 7094, 7084, 7087, 7111,
                           7108, 7105, 7114, 7117, 7122, 7154, 7155};

// The limits stay the same while the units change: 0.5 mm is 0.5 / 25.4 = 0.01969 in, shown as
// 0.0197 in with four decimals. Ratios and percentages have no unit but still follow the length
// decimals, so 2.75 becomes 2.7500.
TEST_F(ParameterPanel, EveryLimitShowsInThePartsUnitsAndDecimalPlaces)
{
    const struct
    {
        LONG lengthUnit, lengthDecimals, angleUnit, angleDecimals;
        std::vector<std::wstring> shown; // in the order of kFields
    } cases[] = {
        {0,
         2,
         0,
         2,
         {L"2.75", L"75.00 %", L"3.00", L"0.50 mm", L"25.00 %", L"0.25 mm", L"1.00 deg", L"1.00",
          L"4.00", L"4.00", L"8.00", L"8.00", L"5.00 mm", L"2.00 mm", L"3.00 mm"}},
        {3,
         4,
         1,
         2,
         {L"2.7500", L"75.0000 %", L"3.0000", L"0.0197 in", L"25.0000 %", L"0.0098 in",
          L"1.00deg0.00'", L"1.0000", L"4.0000", L"4.0000", L"8.0000", L"8.0000", L"0.1969 in",
          L"0.0787 in", L"0.1181 in"}},
        {2,
         5,
         2,
         1,
         {L"2.75000", L"75.00000 %", L"3.00000", L"0.00050 m", L"25.00000 %", L"0.00025 m",
          L"1.0deg0.0'0.0\"", L"1.00000", L"4.00000", L"4.00000", L"8.00000", L"8.00000",
          L"0.00500 m", L"0.00200 m", L"0.00300 m"}},
        {0,
         0,
         3,
         3,
         // Halves round to even: 0.5 mm shows as 0 mm.
         {L"3", L"75 %", L"3", L"0 mm", L"25 %", L"0 mm", L"0.017 sextant", L"1", L"4", L"4", L"8",
          L"8", L"5 mm", L"2 mm", L"3 mm"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.lengthUnit) + "/" + std::to_string(c.angleUnit));
        // The settings view stays open, so the fields must follow a change of units by themselves.
        // A refused change would leave the previous row's texts, hence the assertion.
        ASSERT_EQ(vortell::GetDocumentControl(m_part)->SetUnits(c.lengthUnit, c.lengthDecimals,
                                                                c.angleUnit, c.angleDecimals),
                  S_OK);
        m_driver.pump();
        for (std::size_t field = 0; field < std::size(kFields); ++field)
            EXPECT_EQ(Shown(kFields[field]), c.shown[field]) << kFields[field];
    }
}

// The rows build on each other and cannot be reordered: 0.001 falls back to the 3.5 typed in the
// first row, and 5.5 is accepted for 7154 only because the row before raised 7155 from 3 to 6.
TEST_F(ParameterPanel, ATypedValueIsTakenWhenTheFieldIsLeftAndRefusedOnesShowTheOldValue)
{
    enum Leave
    {
        tab,
        enter,
        click
    };
    const struct
    {
        int field;
        const wchar_t* typed;
        Leave leave;
        // In millimetres, degrees or a plain number, whatever unit was typed: 1 in is kept as 25.4
        // and 1deg30' as 1 + 30/60 = 1.5. For a refused entry it is the value from before.
        double kept;
        const wchar_t* shown;
        UINT message; // 0: none
    } cases[] = {
        {7072, L"3.5", tab, 3.5, L"3.50", 0},
        {7078, L"4", enter, 4, L"4.00", 0},
        {7075, L"150", click, 75, L"75.00 %", 0},
        {7072, L"0.001", tab, 3.5, L"3.50", 0}, // would read 0.00
        {7084, L"abc", enter, 0.25, L"0.25 mm", 0},
        {7081, L"1 in", tab, 25.4, L"25.40 mm", 0},
        {7087, L"1deg30'", click, 1.5, L"1.50 deg", 0},
        {7087, L"361", tab, 1.5, L"1.50 deg", 0},
        {7111, L"2.5", click, 2.5, L"2.50", 0},
        {7122, L"0", tab, 5, L"5.00 mm", 0},
        {7154, L"3", tab, 2, L"2.00 mm", 81},
        {7155, L"2", click, 3, L"3.00 mm", 80},
        {7155, L"6", tab, 6, L"6.00 mm", 0},
        {7154, L"5.5 mm", tab, 5.5, L"5.50 mm", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.field) + " " + Narrow(c.typed));
        // The field must be on the visible panel before it can be clicked.
        ChooseProcess(RadioOf(c.field));
        Retype(c.field, c.typed);
        switch (c.leave)
        {
        case tab:
            m_driver.press(VK_TAB);
            break;
        case enter:
            // Enter confirms a machining field and keeps the focus in it.
            m_driver.press(VK_RETURN);
            break;
        case click:
            // The click lands in a field of the same panel, so the focus moves without a change of
            // process.
            m_driver.click(Item(OtherField(c.field)));
            break;
        }
        m_driver.pump();
        ExpectKept(c.field, c.kept, c.shown, c.message);
    }

    // The next run takes what the fields show.
    ChooseProcess(7067);
    // Taken after visits to the other panels, so it also shows that switching the process does not
    // lose typed limits.
    const QELRunSettings milled = m_engine->RunSettings();
    EXPECT_EQ(milled.limits[0], 3.5);
    EXPECT_EQ(milled.limits[2], 4);
    EXPECT_EQ(milled.limits[6], 1.5);
    ChooseProcess(7151);
    // For a moulded part the run's limits start again at 0: the values of 7154 and 7155 arrive as
    // limits 0 and 1, not at their places in the settings.
    const QELRunSettings moulded = m_engine->RunSettings();
    EXPECT_EQ(moulded.limits[0], 5.5);
    EXPECT_EQ(moulded.limits[1], 6);
}

// These rows also depend on their order. Field 7154 cannot step from 2 to 3 while 7155 holds 3;
// once 7155 has gone to 4, the same press succeeds.
TEST_F(ParameterPanel, UpDownControlsStepTheLimitsAndKeepThemForThePart)
{
    const struct
    {
        int field;
        int spin;
        bool up;
        int presses;
        double kept;
        const wchar_t* shown;
        UINT message;
    } cases[] = {
        {7072, 7073, true, 2, 4.75, L"4.75", 0},
        {7081, 7090, true, 1, 1.5, L"1.50 mm", 0}, // the host's metric step, 1 mm
        {7087, 7092, false, 1, 1, L"1.00 deg", 0}, // a step down would leave the range
        {7111, 7112, false, 1, 1, L"1.00", 0},     // 0 is out of range
        {7154, 7158, true, 1, 2, L"2.00 mm", 81},  // 3 is not below the maximum
        {7155, 7159, true, 1, 4, L"4.00 mm", 0},
        {7154, 7158, true, 1, 3, L"3.00 mm", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.field) + (c.up ? " up" : " down"));
        ChooseProcess(RadioOf(c.field));
        // The upper half of an up-down control raises the value and the lower half lowers it, so
        // the click's y picks the direction. Two presses up take 7072 from 2.75 to 4.75.
        for (int press = 0; press < c.presses; ++press)
            m_driver.click(Item(c.spin), c.up ? POINT{7, 3} : POINT{7, 17});
        m_driver.pump();
        ExpectKept(c.field, c.kept, c.shown, c.message);
    }
}

TEST_F(ParameterPanel, AProcessClickKeepsTheProcessForThePartAndShowsItsPanel)
{
    ChooseProcess(7068);
    EXPECT_EQ(m_engine->Params().Process(), PartProcess::turned);
    EXPECT_EQ(PartCopy().turned, 1);
    EXPECT_TRUE(IsWindowVisible(Item(7081)));
    EXPECT_TRUE(IsWindowEnabled(Item(7081)) && IsWindowEnabled(Item(7090)));
    // IsWindowVisible also looks at the parent windows, so a control on a hidden panel counts as
    // hidden.
    EXPECT_FALSE(IsWindowVisible(Item(RuleParamSet::kResetButtonId)));

    ChooseProcess(7151);
    EXPECT_EQ(m_engine->Params().Process(), PartProcess::moulded);
    // The part's copy keeps the process as separate flags, so choosing one must clear the one set
    // before.
    EXPECT_EQ(PartCopy().turned, 0);
    EXPECT_EQ(PartCopy().moulded, 1);
    EXPECT_TRUE(IsWindowVisible(Item(7154)));
    EXPECT_FALSE(IsWindowVisible(Item(7072)));
    EXPECT_TRUE(IsWindowEnabled(Item(7081))) << "the turning fields are left as they were";

    ChooseProcess(7067);
    EXPECT_EQ(m_engine->Params().Process(), PartProcess::milled);
    // Milled and turned share a panel, so the turning fields are disabled here rather than hidden
    // with it.
    EXPECT_FALSE(IsWindowEnabled(Item(7081)) || IsWindowEnabled(Item(7094)));
    EXPECT_TRUE(IsWindowVisible(Item(7072)));
}

TEST_F(ParameterPanel, RestingOnAFieldShowsItsHelpBesideIt)
{
    for (const int field : kFields)
    {
        SCOPED_TRACE(field);
        ChooseProcess(RadioOf(field));
        m_driver.moveMouse(Item(field));
        m_driver.rest();
        const std::vector<vortell::PopupNoteRecord> notes = Notes();
        ASSERT_FALSE(notes.empty());
        const vortell::PopupNoteRecord& note = notes.back();
        const RuleLimit& limit = kRuleLimits[LimitIndexOfField(field)];
        EXPECT_EQ(note.title, Text(limit.helpTitleId));
        // The message is put together from three resources, with a blank line before the range.
        EXPECT_EQ(note.message,
                  Text(32) + Text(limit.helpDescriptionId) + L"\n\n" + Text(limit.helpRangeId));
        EXPECT_EQ(note.footnote, L"");
        RECT rect{};
        RECT pane{};
        GetWindowRect(Item(field), &rect);
        GetWindowRect(GetParent(Item(field)), &pane);
        const LONG middle = rect.top + (rect.bottom - rect.top) / 2;
        // Three quarters down the field: with top 100 and bottom 120, middle is 110 and the note
        // stands at 115.
        EXPECT_EQ(note.y, middle + (rect.bottom - middle) / 2);
        if (rect.left <= 200)
        {
            EXPECT_EQ(note.placement, voNoteRight);
            // The note keeps 15 pixels off the field, measured from the parent window's edge when
            // the field reaches beyond it.
            EXPECT_EQ(note.x, std::min(rect.right, pane.right) + 15);
        }
        else
        {
            EXPECT_EQ(note.placement, voNoteLeft);
            EXPECT_EQ(note.x, rect.left - 15);
        }
        // Leaves the field, so that the next round starts with the pointer outside it.
        m_driver.moveMouse(Pane(), POINT{1, 1});
    }
}

TEST_F(ParameterPanel, WhileThePartIsBusyFieldsAndTheBackButtonShowOnlyTheBusyTitle)
{
    vortell::GetDocumentControl(m_part)->SetBusy(true);
    m_driver.moveMouse(Item(7078));
    m_driver.rest();
    ASSERT_FALSE(Notes().empty());
    EXPECT_EQ(Notes().back().title, Text(170));
    EXPECT_EQ(Notes().back().message, L"");

    // Back does not leave the settings view; its note stands at the button itself.
    m_driver.click(Item(218));
    m_driver.pump();
    EXPECT_EQ(m_engine->ResultClient()->GetActiveView(), 1);
    // Exactly two: one from resting on the field and one from the refused Back.
    ASSERT_EQ(Notes().size(), 2u);
    const vortell::PopupNoteRecord note = Notes().back();
    EXPECT_EQ(note.title, Text(170));
    RECT rect{};
    GetWindowRect(Item(218), &rect);
    // Either side is accepted, but the note touches the button's edge, without the 15 pixels kept
    // from a field.
    EXPECT_EQ(note.x, note.placement == voNoteRight ? rect.right : rect.left);

    // The Run button's note, as a run refused for the busy part asks for it.
    m_engine->ShowParameterHelp(204, TRUE);
    ASSERT_EQ(Notes().size(), 3u);
    EXPECT_EQ(Notes().back().title, Text(170));
    GetWindowRect(Item(204), &rect);
    EXPECT_EQ(Notes().back().x, Notes().back().placement == voNoteRight ? rect.right : rect.left);

    // Not busy: Back acts, and the buttons have no note of their own.
    vortell::GetDocumentControl(m_part)->SetBusy(false);
    m_engine->ShowParameterHelp(204, TRUE);
    m_driver.click(Item(218));
    m_driver.pump();
    EXPECT_EQ(Notes().size(), 3u);
}
} // namespace
