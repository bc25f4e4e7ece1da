// The rule limits, process and standard-drill texts of the add-in: their registry key, how
// they show in the pane's fields and are read back for a run, and the reset.
#include <RuleParamSet.h>

#include "ParameterFieldPane.h"

#include <EnglishModuleTest.h>
#include <FileBytes.h>
#include <RegistryData.h>
#include <TempPlatformRoot.h>

#include <user/Headless.h>
#include <win32/observe.h>
#include <win32/registry.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

namespace
{
using namespace qelvane::test;

// Indexed by limit: 0 to 6 serve turning and milling, 7 to 12 sheet metal, 13 and 14 moulding.
// These values, their halves plus 0.125 and their sums with 0.5 are all exact in binary, so the
// tests may compare with EXPECT_EQ.
constexpr double kDefaults[kLimitCount] = {2.75, 75, 3, 0.5, 25, 0.25, 1, 1, 4, 4, 8, 8, 5, 2, 3};
const std::wstring kAddinKey = std::wstring(kProductKey) + L"\\Add-in";

// Keeps just the low byte of each character, which is enough for the ASCII names and field texts
// used as trace labels.
std::string Narrow(const CString& text)
{
    std::string narrow;
    for (int i = 0; i < text.GetLength(); ++i)
        narrow += static_cast<char>(text[i]);
    return narrow;
}

// The English resources must be current before a RuleParamSet saves or loads, because the limits
// are stored under captions and the tests name those captions in English.
class RuleParamSetTest : public EnglishModuleTest
{
protected:
    void SetUp() override
    {
        // The resource handle outlives the test, so the earlier one is kept here for TearDown to
        // put back.
        m_previous = AfxGetResourceHandle();
        AfxSetResourceHandle(s_english);
        // Boxes left over from an earlier test would upset the counts taken later.
        win32::observe::clearMessageBoxes();
    }
    void TearDown() override
    {
        AfxSetResourceHandle(m_previous);
        user::headless::reset();
    }

    // Writes the raw eight bytes past RuleParamSet, so a test can plant values that a load has to
    // refuse. A failed ASSERT leaves this helper but does not end the calling test.
    static void StoreDouble(LPCWSTR name, double value)
    {
        ASSERT_EQ(writeStoredValue(kAddinKey.c_str(), name, REG_BINARY, bytesOf(value)),
                  ERROR_SUCCESS);
    }
    // Uses EXPECT because gtest's ASSERT macros cannot stand in a function that returns a value.
    static double StoredDouble(LPCWSTR name)
    {
        const StoredValue stored = readStoredValue(kAddinKey.c_str(), name);
        double value = 0;
        EXPECT_EQ(stored.status, ERROR_SUCCESS);
        EXPECT_EQ(stored.type, static_cast<DWORD>(REG_BINARY));
        // Data of another length is not copied, and the caller then gets 0.
        if (stored.data.size() == sizeof value)
            std::memcpy(&value, stored.data.data(), sizeof value);
        return value;
    }

    // The pane's parameter fields, radios, turning-only up-down controls and Reset button
    // as windows of their own.
    FieldWindowLookup MakePane()
    {
        m_pane = CreateParameterFieldPane(BS_AUTORADIOBUTTON);
        // The handle is captured by value, so a lookup stays with its own pane even after another
        // MakePane call replaces m_pane.
        return [pane = m_pane](int id) { return GetDlgItem(pane, id); };
    }
    CString FieldShown(int id) const
    {
        wchar_t text[256] = {};
        GetDlgItemTextW(m_pane, id, text, 256);
        return text;
    }
    void Type(int id, LPCWSTR text) const { SetDlgItemTextW(m_pane, id, text); }
    bool Checked(int id) const
    {
        return SendMessageW(GetDlgItem(m_pane, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    bool ResetShown() const
    {
        return IsWindowVisible(GetDlgItem(m_pane, RuleParamSet::kResetButtonId)) != FALSE;
    }

    // Built before SetUp and destroyed after TearDown, as gtest makes a new fixture for each test.
    // Values stored by one test therefore do not reach the next through this root.
    TempPlatformRoot m_root;
    HINSTANCE m_previous = nullptr;
    HWND m_pane = nullptr;
};

TEST_F(RuleParamSetTest, AnEmptyKeyKeepsTheDefaultsUntilARunRestoresTheTexts)
{
    RuleParamSet params;
    params.LoadRuleParameters();
    EXPECT_FALSE(keyExists(kAddinKey.c_str())) << "no key, no registry access";
    params.CreateKey();
    // Loading from an existing but empty key puts the process back to milled. That differs from a
    // stored PartType out of range, which leaves the process as it was.
    params.SetProcess(PartProcess::moulded);
    params.LoadRuleParameters();

    for (int index = 0; index < kLimitCount; ++index)
        EXPECT_EQ(params.Limit(index), kDefaults[index]) << index;
    EXPECT_EQ(params.Process(), PartProcess::milled);
    // After the load three texts are still empty; the third is the tolerance 0.01 written with six
    // decimals.
    EXPECT_EQ(params.StandardDrillTexts()[0], L"");
    EXPECT_EQ(params.StandardDrillTexts()[1], L"");
    EXPECT_EQ(params.StandardDrillTexts()[2], L"0.010000");
    EXPECT_EQ(params.StandardDrillTexts()[3], L"");
    EXPECT_EQ(params.DrillTolerance(), 0.01);

    std::array<CString, 4> texts;
    // Asking for the texts fills the empty ones with defaults, both in the caller's array and in
    // the object: text 3 was empty above and is held as mm afterwards.
    params.GetStdDrillParameters(texts);
    EXPECT_EQ(texts[0], L"Metric Unit");
    EXPECT_EQ(texts[1], L"DocumentUnit");
    EXPECT_EQ(texts[2], L"0.010000");
    EXPECT_EQ(texts[3], L"mm");
    EXPECT_EQ(params.StandardDrillTexts()[3], L"mm");
    EXPECT_TRUE(win32::observe::takeMessageBoxes().empty());
}

TEST_F(RuleParamSetTest, WhatOneLifetimeSavesTheNextLoads)
{
    {
        // The first object is gone before the second one loads, so what the second holds beyond
        // its defaults has come through the registry.
        RuleParamSet params;
        params.CreateKey();
        params.LoadRuleParameters();
        // The formula keeps the wall thicknesses in the order a load demands: the minimum 2
        // becomes 1.125 and the maximum 3 becomes 1.625.
        for (int index = 0; index < kLimitCount; ++index)
            params.SetLimit(index, kDefaults[index] / 2 + 0.125);
        params.SetProcess(PartProcess::sheetMetal);
        params.SetStandardDrillText(0, L"Inch Unit");
        params.SetStandardDrillText(1, L"DocumentUnit");
        params.SetStandardDrillText(3, L"in");
        // Sets the number behind text 2, which is why that text is not set above; after loading it
        // reads 0.050000.
        params.SetDrillTolerance(0.05);
        params.SaveRuleParameters();
    }
    // Stored under the captions in the user-interface language, as the registry holds them.
    EXPECT_EQ(StoredDouble(L"Maximum Depth/Diameter Ratio"), 2.75 / 2 + 0.125);
    EXPECT_EQ(StoredDouble(L"Maximum Wall Thickness"), 3.0 / 2 + 0.125);
    EXPECT_EQ(StoredDouble(L"Standard Drill Size Tolerance"), 0.05);
    const StoredValue partType = readStoredValue(kAddinKey.c_str(), L"PartType");
    EXPECT_EQ(partType.type, static_cast<DWORD>(REG_DWORD));
    // PartType counts from 1: milled 1, turned 2, sheet metal 3, moulded 4.
    EXPECT_EQ(partType.data, bytesOf(static_cast<DWORD>(3)));

    RuleParamSet next;
    next.CreateKey();
    next.LoadRuleParameters();
    for (int index = 0; index < kLimitCount; ++index)
        EXPECT_EQ(next.Limit(index), kDefaults[index] / 2 + 0.125) << index;
    EXPECT_EQ(next.Process(), PartProcess::sheetMetal);
    EXPECT_EQ(next.SheetMetal(), 1);
    EXPECT_EQ(next.Turned() + next.Moulded(), 0);
    EXPECT_EQ(next.StandardDrillTexts()[0], L"Inch Unit");
    EXPECT_EQ(next.StandardDrillTexts()[2], L"0.050000");
    EXPECT_EQ(next.StandardDrillTexts()[3], L"in");
    EXPECT_EQ(next.DrillTolerance(), 0.05);
}

TEST_F(RuleParamSetTest, StoredValuesOutsideTheInputRangesAreIgnored)
{
    // Comparisons such as less-than are false for NaN, so a range check that merely looks for
    // values too low or too high would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // A value in range is loaded as stored, ends included: 100000 is taken for limit 0 and
    // 100000.5 is not. A refused value leaves the default, and the upper end depends on the limit:
    // 100 passes and 150 fails for the percentage, 360 passes and 400 fails for the angle.
    const struct
    {
        LPCWSTR name;
        int index;
        double stored;
        double loaded;
    } cases[] = {
        {L"Maximum Depth/Diameter Ratio", 0, -1, 2.75},
        {L"Maximum Depth/Diameter Ratio", 0, 0, 2.75},
        {L"Maximum Depth/Diameter Ratio", 0, 0.001, 0.001},
        {L"Maximum Depth/Diameter Ratio", 0, 100000, 100000},
        {L"Maximum Depth/Diameter Ratio", 0, 100000.5, 2.75},
        {L"Maximum Depth/Diameter Ratio", 0, nan, 2.75},
        {L"Maximum Depth/Diameter Ratio", 0, infinity, 2.75},
        {L"Minimum Area Cut (%)", 1, 100, 100},
        {L"Minimum Area Cut (%)", 1, 150, 75},
        {L"Minimum Angular Tolerance", 6, 360, 360},
        {L"Minimum Angular Tolerance", 6, 400, 1},
        {L"Sheet Metal Bend Radius", 12, 1e9, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Narrow(c.name) + " " + std::to_string(c.stored));
        StoreDouble(c.name, c.stored);
        // A new object each round, so a refused value shows up as the default and not as what the
        // round before had loaded.
        RuleParamSet params;
        params.CreateKey();
        params.LoadRuleParameters();
        EXPECT_EQ(params.Limit(c.index), c.loaded);
    }
}

TEST_F(RuleParamSetTest, WallThicknessesAreTakenOnlyInOrderAndToleranceOnlyWhenPositive)
{
    // Each value is checked for range first, then the pair for order. With 2.5 and -1 the maximum
    // falls back to 3, and 2.5 below 3 is accepted. With 4 and -1 the fallback 3 is below 4, so
    // both return to 2 and 3. Equal values are refused as well.
    const struct
    {
        double minimum, maximum, loadedMinimum, loadedMaximum;
    } cases[] = {
        {1, 4, 1, 4}, {5, 3.5, 2, 3}, {2.5, 2.5, 2, 3}, {2.5, -1, 2.5, 3}, {4, -1, 2, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.minimum) + " " + std::to_string(c.maximum));
        StoreDouble(L"Minimum Wall Thickness", c.minimum);
        StoreDouble(L"Maximum Wall Thickness", c.maximum);
        RuleParamSet params;
        params.CreateKey();
        params.LoadRuleParameters();
        EXPECT_EQ(params.Limit(kMinimumWallLimit), c.loadedMinimum);
        EXPECT_EQ(params.Limit(kMaximumWallLimit), c.loadedMaximum);
    }

    // A refused tolerance must leave the number and its text in step, so both are checked.
    StoreDouble(L"Standard Drill Size Tolerance", -0.5);
    RuleParamSet params;
    params.CreateKey();
    params.LoadRuleParameters();
    EXPECT_EQ(params.DrillTolerance(), 0.01);
    EXPECT_EQ(params.StandardDrillTexts()[2], L"0.010000");
}

TEST_F(RuleParamSetTest, PartTypeOutsideOneToFourLeavesTheProcess)
{
    const struct
    {
        DWORD stored;
        PartProcess loaded;
    } cases[] = {
        {1, PartProcess::milled},          {2, PartProcess::turned}, {3, PartProcess::sheetMetal},
        {4, PartProcess::moulded},         {0, PartProcess::turned}, {7, PartProcess::turned},
        {0xFFFFFFFF, PartProcess::turned},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        ASSERT_EQ(writeStoredValue(kAddinKey.c_str(), L"PartType", REG_DWORD, bytesOf(c.stored)),
                  ERROR_SUCCESS);
        RuleParamSet params;
        // Set before the load so that a refused PartType shows as turned, which is not the milled
        // that an empty key gives.
        params.SetProcess(PartProcess::turned);
        params.CreateKey();
        params.LoadRuleParameters();
        EXPECT_EQ(params.Process(), c.loaded);
    }
}

TEST_F(RuleParamSetTest, AHiveThatCannotBeReadIsToldAndKeptWhole)
{
    // Puts a good value in the hive before it is damaged; limit 0 staying at 2.75 then shows that
    // the 9 was not picked up from the readable part.
    StoreDouble(L"Maximum Depth/Diameter Ratio", 9);
    const std::filesystem::path hive = win32::registryHiveFile(HKEY_CURRENT_USER);
    {
        std::ofstream broken(hive, std::ios::app | std::ios::binary);
        broken << "\n[[ not a hive line\n";
    }
    // Taken after the damage, so the comparison at the end shows that neither save rewrote the
    // file.
    const std::string before = FileBytes(hive);

    RuleParamSet params;
    params.CreateKey();
    // Set before loading to show that a failed load does not clear the texts already held.
    params.SetStandardDrillText(0, L"Inch Unit");
    params.LoadRuleParameters();
    auto boxes = win32::observe::takeMessageBoxes();
    // Must be an ASSERT, since the next line indexes the first box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(L"could not be read"), std::wstring::npos);
    EXPECT_EQ(params.Limit(0), 2.75);
    EXPECT_EQ(params.StandardDrillTexts()[0], L"Inch Unit") << "nothing of the key is taken";

    params.SetLimit(0, 4);
    params.SaveRuleParameters();
    // The second save fails like the first but adds no box.
    params.SaveRuleParameters();
    boxes = win32::observe::takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "told once";
    EXPECT_NE(boxes[0].text.find(L"could not be saved"), std::wstring::npos);
    EXPECT_EQ(FileBytes(hive), before);
}

TEST_F(RuleParamSetTest, AHiveThatCannotBeWrittenKeepsWhatWasStored)
{
    StoreDouble(L"Maximum Depth/Diameter Ratio", 9);
    const std::filesystem::path hive = win32::registryHiveFile(HKEY_CURRENT_USER);
    // The temporary file of the next save cannot be made.
    std::filesystem::create_directory(hive.string() + ".tmp");

    RuleParamSet params;
    params.CreateKey();
    params.LoadRuleParameters();
    // The blocked temporary file affects saving only; the load still reads the 9.
    EXPECT_EQ(params.Limit(0), 9);
    params.SetLimit(0, 4);
    params.SaveRuleParameters();
    const auto boxes = win32::observe::takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(L"could not be saved"), std::wstring::npos);
    // The failed save leaves the old value in place, although the object already holds 4.
    EXPECT_EQ(StoredDouble(L"Maximum Depth/Diameter Ratio"), 9);

    std::filesystem::remove(hive.string() + ".tmp");
    // A failed write does not stop later ones: once the folder is gone, the same object saves its
    // 4 without a box.
    params.SaveRuleParameters();
    EXPECT_TRUE(win32::observe::takeMessageBoxes().empty());
    EXPECT_EQ(StoredDouble(L"Maximum Depth/Diameter Ratio"), 4);
}

TEST_F(RuleParamSetTest, FieldsShowTheLimitsInTheDocumentsUnits)
{
    // Limits are held in millimetres and degrees and converted for display: 0.25 / 25.4 is 0.0098,
    // shown as 0.01 in. For degrees, minutes and seconds 1.2575 gives 1 degree, 0.2575 * 60 =
    // 15.45 minutes and 0.45 * 60 = 27 seconds. Units 5 and 7 have no name here but keep the space
    // after the number.
    const struct
    {
        // The length decimals also apply to plain ratios, so 2.75 with no decimals becomes 3.
        int lengthUnit, lengthDecimals, angleUnit, angleDecimals;
        int index;
        double value;
        const wchar_t* shown;
    } cases[] = {
        {0, 2, 0, 2, 0, 2.75, L"2.75"},
        {0, 0, 0, 2, 0, 2.75, L"3"},
        {0, 2, 0, 2, 1, 75, L"75.00 %"},
        {0, 2, 0, 2, 3, 0.5, L"0.50 mm"},
        {0, 2, 0, 2, 6, 1, L"1.00 deg"},
        {3, 2, 0, 2, 5, 0.25, L"0.01 in"},
        {3, 4, 0, 2, 12, 25.4, L"1.0000 in"},
        {5, 2, 0, 2, 3, 0.5, L"0.02 "},
        {2, 3, 0, 2, 14, 3, L"0.003 m"},
        {0, 2, 1, 2, 6, 1.5, L"1.00deg30.00'"},
        {0, 2, 2, 2, 6, 1.2575, L"1.00deg15.00'27.00\""},
        {0, 2, 3, 3, 6, 60, L"1.000 sextant"},
        {0, 2, 7, 2, 6, 1, L"1.00 "},
        // Minutes and seconds that round to 60 carry into the part before.
        {0, 2, 1, 2, 6, 1.99999, L"2.00deg0.00'"},
        {0, 2, 2, 2, 6, 1.9999999, L"2.00deg0.00'0.00\""},
        {0, 1, 2, 1, 6, 10.5 + 59.99 / 3600, L"10.0deg31.0'0.0\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Narrow(c.shown));
        RuleParamSet params;
        params.SetDocumentUnits(c.lengthUnit, c.lengthDecimals, c.angleUnit, c.angleDecimals);
        EXPECT_EQ(params.FieldText(c.index, c.value), c.shown);
    }
}

TEST_F(RuleParamSetTest, ThePaneShowsEveryLimitAndTheProcess)
{
    const FieldWindowLookup pane = MakePane();
    RuleParamSet params;
    params.SetProcess(PartProcess::turned);
    params.ShowRuleParameters(pane);
    params.ShowProcessSelection(pane);

    // Listed by limit index, which the control ids do not follow: 7094 is limit 4 and 7084 is
    // limit 5. Limits of all processes are shown, not just those of the turned one chosen above.
    const struct
    {
        int id;
        const wchar_t* shown;
    } fields[] = {
        {7072, L"2.75"},    {7075, L"75.00 %"}, {7078, L"3.00"},     {7081, L"0.50 mm"},
        {7094, L"25.00 %"}, {7084, L"0.25 mm"}, {7087, L"1.00 deg"}, {7111, L"1.00"},
        {7108, L"4.00"},    {7105, L"4.00"},    {7114, L"8.00"},     {7117, L"8.00"},
        {7122, L"5.00 mm"}, {7154, L"2.00 mm"}, {7155, L"3.00 mm"},
    };
    for (const auto& field : fields)
        EXPECT_EQ(FieldShown(field.id), field.shown) << field.id;
    EXPECT_TRUE(Checked(7068));
    EXPECT_FALSE(Checked(7067) || Checked(7097) || Checked(7151));
    // Fields 7081 and 7094 hold limits 3 and 4, which belong to turning alone; they are enabled
    // with their up-down controls for turning and disabled for moulding below.
    for (const int id : {7081, 7090, 7094, 7095})
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(m_pane, id))) << id;

    params.SetProcess(PartProcess::moulded);
    params.ShowProcessSelection(pane);
    EXPECT_TRUE(Checked(7151));
    EXPECT_FALSE(Checked(7068));
    for (const int id : {7081, 7090, 7094, 7095})
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(m_pane, id))) << id;

    // Without the pane nothing is written and nothing fails.
    params.ShowRuleParameters({});
    params.ShowProcessSelection({});
}

TEST_F(RuleParamSetTest, ARunReadsTheHeldLimitsUnlessAValueWasTyped)
{
    const FieldWindowLookup pane = MakePane();
    RuleParamSet params;
    params.SetDocumentUnits(3, 2, 0, 2);
    params.ShowRuleParameters(pane);
    ASSERT_EQ(FieldShown(7084), L"0.01 in");

    // The -1 marks slots that a read has not written.
    double values[7] = {-1, -1, -1, -1, -1, -1, -1};
    // A field still showing what was put there yields the held limit, converted to document units.
    // Parsing the text would lose precision: 0.25 / 25.4 is 0.00984, while the field says 0.01.
    params.ReadRuleParameterFields(pane, values);
    EXPECT_EQ(values[0], 2.75);
    EXPECT_EQ(values[1], 75);
    EXPECT_NEAR(values[3], 0.5 / 25.4, 1e-12);
    EXPECT_NEAR(values[5], 0.25 / 25.4, 1e-12) << "the held limit, not the shown 0.01";
    EXPECT_DOUBLE_EQ(values[6], 1);

    Type(7072, L"3.5");
    // Typed text is taken as already being in document units, so 0.02 arrives without conversion.
    Type(7084, L"0.02 in");
    Type(7075, L"1,5 %");
    params.ReadRuleParameterFields(pane, values);
    EXPECT_EQ(values[0], 3.5);
    EXPECT_EQ(values[5], 0.02);
    EXPECT_EQ(values[1], 0) << "a decimal comma gives no number";

    // The slots start again at 0 for each process: sheet metal puts limits 7 to 12 in slots 0 to
    // 5, and moulding puts 13 and 14 in slots 0 and 1. Slots beyond those are left alone.
    params.SetProcess(PartProcess::sheetMetal);
    double sheet[7] = {-1, -1, -1, -1, -1, -1, -1};
    params.ReadRuleParameterFields(pane, sheet);
    EXPECT_EQ(sheet[0], 1);
    EXPECT_NEAR(sheet[5], 5 / 25.4, 1e-12);
    EXPECT_EQ(sheet[6], -1);

    params.SetProcess(PartProcess::moulded);
    double moulded[7] = {-1, -1, -1, -1, -1, -1, -1};
    params.ReadRuleParameterFields(pane, moulded);
    EXPECT_NEAR(moulded[0], 2 / 25.4, 1e-12);
    EXPECT_NEAR(moulded[1], 3 / 25.4, 1e-12);
    EXPECT_EQ(moulded[2], -1);

    double untouched[7] = {-1, -1, -1, -1, -1, -1, -1};
    // An empty lookup means there is no pane, and the caller's values stay as they were.
    params.ReadRuleParameterFields({}, untouched);
    EXPECT_EQ(untouched[0], -1);
}

TEST_F(RuleParamSetTest, ResetRestoresTheChosenProcessOnly)
{
    const struct
    {
        PartProcess process;
        // Milling leaves out 3 and 4, the limits that turning alone uses.
        std::vector<int> restored;
    } cases[] = {
        {PartProcess::sheetMetal, {7, 8, 9, 10, 11, 12}},
        {PartProcess::moulded, {13, 14}},
        {PartProcess::turned, {0, 1, 2, 3, 4, 5, 6}},
        {PartProcess::milled, {0, 1, 2, 5, 6}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.process));
        const FieldWindowLookup pane = MakePane();
        RuleParamSet params;
        params.SetProcess(c.process);
        // Moves each limit off its default, so restored and untouched ones can be told apart:
        // limit 0 reads 2.75 after a reset and 3.25 without.
        for (int index = 0; index < kLimitCount; ++index)
            params.SetLimit(index, kDefaults[index] + 0.5);
        // Shown first, so that finding it hidden afterwards is the work of the reset.
        ShowWindow(GetDlgItem(m_pane, RuleParamSet::kResetButtonId), SW_SHOW);
        params.ResetRuleParameters(pane);
        for (int index = 0; index < kLimitCount; ++index)
        {
            const bool restored =
                std::find(c.restored.begin(), c.restored.end(), index) != c.restored.end();
            EXPECT_EQ(params.Limit(index), kDefaults[index] + (restored ? 0 : 0.5)) << index;
        }
        // Field 7072 is written whichever process was reset: it shows 3.25 after a sheet metal
        // reset and 2.75 after a milling one.
        EXPECT_EQ(FieldShown(7072), params.FieldText(0, params.Limit(0)));
        EXPECT_FALSE(ResetShown());
        // The next round makes another pane and overwrites m_pane, so this one has to be destroyed
        // here.
        DestroyWindow(m_pane);
    }
}

TEST_F(RuleParamSetTest, TheResetButtonShowsWhileTheProcessShowsAChangedLimit)
{
    const FieldWindowLookup pane = MakePane();
    RuleParamSet params;
    params.SetProcess(PartProcess::moulded);
    params.ResetRuleParameters(pane);
    EXPECT_FALSE(ResetShown());

    params.SetLimit(kMinimumWallLimit, 2.5);
    params.UpdateModifiedIndicator(pane);
    EXPECT_TRUE(ResetShown());

    // Moulding is back at its defaults while limit 0, which it does not use, differs.
    params.SetLimit(kMinimumWallLimit, 2);
    params.SetLimit(0, 9);
    params.UpdateModifiedIndicator(pane);
    EXPECT_FALSE(ResetShown()) << "a limit of another process does not count";

    params.SetLimit(0, 2.75);
    // Limit 4 stays at 30 through both process changes; switching from turned to milled is what
    // hides the button.
    params.SetLimit(4, 30);
    params.SetProcess(PartProcess::turned);
    params.UpdateModifiedIndicator(pane);
    EXPECT_TRUE(ResetShown());
    params.SetProcess(PartProcess::milled);
    params.UpdateModifiedIndicator(pane);
    EXPECT_FALSE(ResetShown()) << "bore relief is a turning limit";

    // Compared as the field shows them.
    params.SetLimit(0, 2.7500001);
    params.UpdateModifiedIndicator(pane);
    EXPECT_FALSE(ResetShown());
    params.SetLimit(0, 2.756);
    params.UpdateModifiedIndicator(pane);
    EXPECT_TRUE(ResetShown());
    // NaN has to count as a change too.
    params.SetLimit(0, std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(params.IsModified());
}

TEST_F(RuleParamSetTest, APartsCopyTakesLimitsByTheirFields)
{
    RuleParamSet params;
    params.SetProcess(PartProcess::turned);
    RuleParamCopy copy = params.Copy();
    EXPECT_EQ(copy.turned, 1);
    // StoreParam is static and works on the copy it is given; the set itself takes the values over
    // in Restore. The id chooses the limit: 7084 is limit 5 and 7155 is limit 14.
    RuleParamSet::StoreParam(copy, 7084, 0.75);
    RuleParamSet::StoreParam(copy, 7155, 9);
    RuleParamSet::StoreParam(copy, 7073, 99);
    EXPECT_EQ(copy.limits[5], 0.75);
    EXPECT_EQ(copy.limits[14], 9);
    EXPECT_EQ(copy.limits[0], 2.75) << "a spin control's id stores nothing";

    // Changed so that the turned process found below must have come from the copy.
    params.SetProcess(PartProcess::milled);
    params.Restore(copy);
    EXPECT_EQ(params.Limit(5), 0.75);
    EXPECT_EQ(params.Process(), PartProcess::turned);
}
} // namespace
