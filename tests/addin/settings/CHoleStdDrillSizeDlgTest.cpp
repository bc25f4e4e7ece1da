// The standard hole-size dialog as the user works it: what it opens with, the choice of
// table, the size tolerance and its unit, and what OK and Cancel leave behind.
#include <CHoleStdDrillSizeDlg.h>
#include <QELEngine.h>

#include <EnglishModuleTest.h>
#include <FileBytes.h>
#include <TempPlatformRoot.h>

#include <uidriver/Driver.h>
#include <user/Headless.h>
#include <win32/observe.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace qelvane::test;

// SetUp writes a metric and an inch table into a temporary data folder. The tests set the stored
// texts through Params and work the dialog through Run, then read the outcome from the files and
// from Params once the dialog has closed.
class HoleSizeDialogTest : public EnglishModuleTest
{
protected:
    static void SetUpTestSuite()
    {
        EnglishModuleTest::SetUpTestSuite();
        OrvicadeStart();
    }

    void SetUp() override
    {
        m_previous = AfxGetResourceHandle();
        // Resources come from this handle, so the dialog and its messages are in English in each
        // test; TearDown puts the former handle back.
        AfxSetResourceHandle(s_english);
        win32::observe::clearMessageBoxes();
        ASSERT_EQ(CComObject<QELEngine>::CreateInstance(&m_engine), S_OK);
        // CreateInstance hands back an object with a reference count of zero. This reference keeps
        // it alive until TearDown releases it.
        m_engine->AddRef();
        m_metric = m_root.dataFolder() / "Metric.txt";
        m_inch = m_root.dataFolder() / "Inch.txt";
        // Out of order and with 3.0 twice, so that a file rewritten in order is told from one left
        // as it was.
        std::ofstream(m_metric) << "3.000000-1\n2.500000-0\n3.000000-0\n";
        std::ofstream(m_inch) << "0.125000-1\n";
    }
    void TearDown() override
    {
        m_engine->Release();
        AfxSetResourceHandle(m_previous);
        user::headless::reset();
    }

    RuleParamSet& Params() { return m_engine->Params(); }

    // Runs the dialog; each step works it once it waits for the user again, after what the
    // step before did has taken effect.
    using Step = std::function<void(HWND dialog)>;
    void Run(const std::vector<Step>& steps)
    {
        std::size_t taken = 0;
        for (const Step& step : steps)
        {
            // The steps are queued first, because EditStandardHoleSizes returns once the dialog
            // has closed. The last step therefore has to close it. The lambdas hold references to
            // taken and to the steps, which both outlive that call.
            m_driver.whenIdle(
                [&taken, &step](HWND dialog)
                {
                    ++taken;
                    step(dialog);
                });
        }
        m_engine->EditStandardHoleSizes();
        EXPECT_EQ(taken, steps.size());
    }

    static std::wstring Text(HWND dialog, int id)
    {
        wchar_t text[64] = {};
        GetDlgItemTextW(dialog, id, text, 64);
        return text;
    }
    static bool Checked(HWND dialog, int id)
    {
        return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
    }
    // The unit list's entry chosen as a person does: the list takes the focus and an arrow
    // key moves to the entry.
    void ChooseUnit(HWND dialog, bool inches)
    {
        m_driver.click(GetDlgItem(dialog, 7134));
        // The entry mm stands above the entry in, so Down goes to inches and Up to millimetres.
        m_driver.press(inches ? VK_DOWN : VK_UP);
    }

    TempPlatformRoot m_root;
    HINSTANCE m_previous = nullptr;
    CComObject<QELEngine>* m_engine = nullptr;
    uidriver::Driver m_driver;
    std::filesystem::path m_metric;
    std::filesystem::path m_inch;
};

TEST_F(HoleSizeDialogTest, AMissingTableIsToldAndNoDialogOpens)
{
    std::filesystem::remove(m_inch);
    bool opened = false;
    // Nothing is expected to run this; it would record a dialog that opened although one of its
    // two tables is gone.
    m_driver.whenIdle([&](HWND) { opened = true; });
    m_engine->EditStandardHoleSizes();
    EXPECT_FALSE(opened);
    const auto boxes = win32::observe::takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(L"not found"), std::wstring::npos);
    EXPECT_EQ(FileBytes(m_metric), "3.000000-1\n2.500000-0\n3.000000-0\n");
}

TEST_F(HoleSizeDialogTest, OkWritesBothTablesAscendingAndTheChoice)
{
    Params().SetStandardDrillText(1, L"inch unit");
    Run({[&](HWND dialog)
         {
             EXPECT_TRUE(Checked(dialog, 7131)) << "the stored choice in another letter case";
             // Each table has its own control: 7140 goes with the inch choice 7131 and 7142 with
             // the metric choice 7130, and the one not chosen is disabled.
             EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 7142)));
             EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 7140)));
             m_driver.click(GetDlgItem(dialog, IDOK));
         }});
    // Both tables are written, not just the chosen one. The two rows of 3.0 become one, with its
    // flag at 1.
    EXPECT_EQ(FileBytes(m_metric), "2.500000-0\n3.000000-1\n");
    EXPECT_EQ(FileBytes(m_inch), "0.125000-1\n");
    // Index 0 gets the choice in the dialog's own spelling, while index 1 keeps the stored
    // lower-case one, since the user picked nothing else.
    EXPECT_EQ(Params().StandardDrillTexts()[0], L"Inch Unit");
    EXPECT_EQ(Params().StandardDrillTexts()[1], L"inch unit");
}

TEST_F(HoleSizeDialogTest, CancelChangesNothingTheUnitIncluded)
{
    Params().SetStandardDrillText(1, L"Metric Unit");
    Run({[&](HWND dialog)
         {
             EXPECT_EQ(Text(dialog, 7017), L"0.01");
             ChooseUnit(dialog, true);
         },
         [&](HWND dialog)
         {
             EXPECT_EQ(Text(dialog, 7134), L"in");
             // 0.01 mm / 25.4 is 0.00039 in, shown with four decimals.
             EXPECT_EQ(Text(dialog, 7017), L"0.0004");
             m_driver.click(GetDlgItem(dialog, 7131));
         },
         [&](HWND dialog)
         {
             EXPECT_TRUE(Checked(dialog, 7131));
             m_driver.click(GetDlgItem(dialog, IDCANCEL));
         }});
    EXPECT_EQ(Params().StandardDrillTexts()[1], L"Metric Unit");
    EXPECT_EQ(Params().StandardDrillTexts()[3], L"mm");
    EXPECT_EQ(Params().DrillTolerance(), 0.01);
    EXPECT_EQ(FileBytes(m_metric), "3.000000-1\n2.500000-0\n3.000000-0\n");
}

TEST_F(HoleSizeDialogTest, TheToleranceOpensInItsUnitAndIsKeptInItsRange)
{
    // Each case has the stored tolerance and unit, the text on opening and the text once the field
    // has lost the focus. In millimetres 0.5 is out of range and opens as 0.01, not as the upper
    // limit. In inches a value opens as stored and is brought into 0.0004 to 0.0040 on leaving the
    // field: 0.0100 becomes 0.0040 and 0.0001 becomes 0.0004.
    const struct
    {
        const wchar_t* tolerance;
        const wchar_t* unit;
        const wchar_t* shown;
        const wchar_t* afterFocusLoss;
    } cases[] = {
        {L"0.5", L"mm", L"0.01", L"0.01"},
        {L"0.05", L"MM", L"0.05", L"0.05"},
        {L"0.01", L"in", L"0.0100", L"0.0040"},
        {L"0.0001", L"in", L"0.0001", L"0.0004"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.tolerance, c.tolerance + wcslen(c.tolerance)));
        Params().SetStandardDrillText(1, L"Metric Unit");
        Params().SetStandardDrillText(2, c.tolerance);
        Params().SetStandardDrillText(3, c.unit);
        Run({[&](HWND dialog)
             {
                 EXPECT_EQ(Text(dialog, 7017), c.shown);
                 // The field has to hold the focus before it can lose it to the unit list; the
                 // corrected text is read in the next step, after that loss is handled.
                 m_driver.click(GetDlgItem(dialog, 7017));
                 m_driver.click(GetDlgItem(dialog, 7134));
             },
             [&](HWND dialog)
             {
                 EXPECT_EQ(Text(dialog, 7017), c.afterFocusLoss);
                 m_driver.click(GetDlgItem(dialog, IDCANCEL));
             }});
    }
}

TEST_F(HoleSizeDialogTest, ChoicesAndUnitsConvertTheToleranceAndTheSpinStaysInRange)
{
    Params().SetStandardDrillText(1, L"Inch Unit");
    Params().SetStandardDrillText(2, L"0.002000");
    Params().SetStandardDrillText(3, L"in");
    // Makes a step that checks what the press before it led to and then presses Up once more. Two
    // in a row show 0.10 staying at the upper limit.
    const auto up = [&](const wchar_t* shown)
    {
        return [&, shown](HWND dialog)
        {
            EXPECT_EQ(Text(dialog, 7017), shown);
            m_driver.press(VK_UP);
        };
    };
    Run({[&](HWND dialog)
         {
             EXPECT_EQ(Text(dialog, 7017), L"0.0020");
             m_driver.click(GetDlgItem(dialog, 7130));
         },
         [&](HWND dialog)
         {
             EXPECT_EQ(Text(dialog, 7017), L"0.05") << "0.0508 mm";
             EXPECT_EQ(Text(dialog, 7134), L"mm");
             EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 7142)));
             EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 7140)));
             SetDlgItemTextW(dialog, 7017, L"0.09");
             m_driver.click(GetDlgItem(dialog, 7017));
             m_driver.press(VK_UP);
         },
         up(L"0.10"), up(L"0.10"),
         [&](HWND dialog)
         {
             EXPECT_EQ(Text(dialog, 7017), L"0.10");
             m_driver.press(VK_DOWN);
         },
         [&](HWND dialog)
         {
             EXPECT_EQ(Text(dialog, 7017), L"0.09");
             ChooseUnit(dialog, true);
         },
         [&](HWND dialog)
         {
             // 0.09 mm / 25.4 is 0.003543 in, shown as 0.0035. OK stores the shown value, so the
             // text below is 0.003500.
             EXPECT_EQ(Text(dialog, 7017), L"0.0035");
             m_driver.click(GetDlgItem(dialog, IDOK));
         }});
    EXPECT_EQ(Params().StandardDrillTexts()[0], L"Metric Unit");
    EXPECT_EQ(Params().StandardDrillTexts()[1], L"Metric Unit");
    EXPECT_EQ(Params().StandardDrillTexts()[2], L"0.003500");
    EXPECT_EQ(Params().DrillTolerance(), 0.0035);
    EXPECT_EQ(Params().StandardDrillTexts()[3], L"in");
}

TEST_F(HoleSizeDialogTest, OkWithoutAToleranceKeepsTheOldToleranceAndUnit)
{
    Params().SetDocumentUnits(1, 2, 0, 2);
    Params().SetStandardDrillText(1, L"Metric Unit");
    Params().SetDrillTolerance(0.05);
    Params().SetStandardDrillText(3, L"mm");
    // The document's unit is neither mm nor in, so this choice empties the field. OK then has no
    // tolerance to take and keeps 0.05 and mm, though the choice itself is stored.
    Run({[&](HWND dialog) { m_driver.click(GetDlgItem(dialog, 7133)); },
         [&](HWND dialog)
         {
             EXPECT_EQ(Text(dialog, 7017), L"") << "a document in centimetres";
             m_driver.click(GetDlgItem(dialog, IDOK));
         }});
    EXPECT_EQ(Params().StandardDrillTexts()[1], L"DocumentUnit");
    EXPECT_EQ(Params().DrillTolerance(), 0.05);
    EXPECT_EQ(Params().StandardDrillTexts()[2], L"0.050000");
    EXPECT_EQ(Params().StandardDrillTexts()[3], L"mm");
}

TEST_F(HoleSizeDialogTest, AnUnknownStoredChoiceSelectsNothing)
{
    Params().SetStandardDrillText(1, L"Furlongs");
    Run({[&](HWND dialog)
         {
             for (const int id : {7130, 7131, 7132, 7133})
                 EXPECT_FALSE(Checked(dialog, id)) << id;
             // With no choice matched, neither table can be edited and no tolerance shows.
             EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 7140)));
             EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 7142)));
             EXPECT_EQ(Text(dialog, 7017), L"");
             m_driver.click(GetDlgItem(dialog, IDCANCEL));
         }});
}
} // namespace
