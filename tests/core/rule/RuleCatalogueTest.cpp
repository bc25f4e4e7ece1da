#include "LanguageText.h"

#include <CQelRule.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace
{
struct ExpectedParameter
{
    LONG nameId;
    QelOperator_e op;
};

struct ExpectedEntry
{
    QELRuleType_e id;
    UINT nameId;
    const wchar_t* description; // null: loaded by descriptionId
    UINT descriptionId;
    const wchar_t* library;
    QELRuleSeverity_e severity;
    std::vector<ExpectedParameter> parameters;
};

const wchar_t* const kStdDrill =
    L"Checks whether radii of holes/side fillets lend to standard cutter sizes";

const ExpectedEntry kEntries[] = {
    {QEL_HOLE_RATIO,
     61461,
     L"Detects Hole with height/depth ratio more than specified value",
     0,
     L"mirelok",
     QEL_SEVERITY_HIGH,
     {{61463, QelOp_AtMost}}},
    {QEL_HOLE_BOTTOM,
     61466,
     L"Detects Hole which ends with flat bottom",
     0,
     L"mirelok",
     QEL_SEVERITY_MEDIUM,
     {}},
    {QEL_HOLE_STD_DRILL_SIZE,
     61467,
     kStdDrill,
     0,
     L"mirelok",
     QEL_SEVERITY_LOW,
     {{61470, QelOp_Marker}, {61471, QelOp_Equal}}},
    {QEL_HOLE_ENTRY_EXIT,
     61523,
     L"Checks whether entry and exit surface of holes are perpendicular to hole axis",
     0,
     L"mirelok",
     QEL_SEVERITY_MEDIUM,
     {}},
    {QEL_HOLE_INTERSECTING,
     12,
     L"Detects Holes intersecting with existing cavity whose axis passes through the cavity",
     0,
     L"mirelok",
     QEL_SEVERITY_LOW,
     {}},
    {QEL_PARTIAL_HOLE,
     61525,
     L"Detects partial holes whose specified minimum area is not cut from the part",
     0,
     L"mirelok",
     QEL_SEVERITY_HIGH,
     {{14, QelOp_AtLeast}}},
    {QEL_MILL_SHARP_CORNER,
     61468,
     L"Detects pockets which have sharp inner edges",
     0,
     L"mirelok",
     QEL_SEVERITY_HIGH,
     {}},
    {QEL_MILL_TOP_FILLET,
     61469,
     L"Detects whether top edges of mill features are filleted",
     0,
     L"mirelok",
     QEL_SEVERITY_LOW,
     {}},
    {QEL_MILL_DEEP_POCKET_SLOT,
     15,
     L"Detects Pockets and Slots which requires mill tool of length/diameter ratio greater than "
     L"specified value",
     0,
     L"mirelok",
     QEL_SEVERITY_MEDIUM,
     {{16, QelOp_AtMost}}},
    {QEL_MILL_INACCESSIBLE_FEATS,
     17,
     L"Detects inaccessible mill features",
     0,
     L"mirelok",
     QEL_SEVERITY_HIGH,
     {}},
    {QEL_TURN_ASPECT_RATIO,
     18,
     L"Identifies if the aspect ratio of the turn part is less than the specified value",
     0,
     L"mirelok",
     QEL_SEVERITY_MEDIUM,
     {{19, QelOp_AtLeast}}},
    {QEL_TURN_MIN_CORNER_RADIUS,
     20,
     L"Identifies turn areas where corner radius is less than specified value and sharp corners",
     0,
     L"mirelok",
     QEL_SEVERITY_MEDIUM,
     {{21, QelOp_AtLeast}}},
    {QEL_TURN_BORE_RELIEF,
     22,
     L"Identifies bores where bore bottom relief is less than the specified value",
     0,
     L"mirelok",
     QEL_SEVERITY_MEDIUM,
     {{23, QelOp_AtLeast}}},
    {QEL_TURN_CAST_PARTS,
     24,
     L"Detects surfaces perpendicular to turn-down surfaces",
     0,
     L"mirelok",
     QEL_SEVERITY_MEDIUM,
     {}},
    {QEL_GENERIC_TOL,
     25,
     L"Detects tolerances tighter than the specified values",
     0,
     L"mirelok",
     QEL_SEVERITY_HIGH,
     {{26, QelOp_AtLeast}, {28, QelOp_AtLeast}}},
    {QEL_SM_HOLE_DIA_TCK_RATIO,
     71,
     L"Identifies if ratio of hole diameter to sheet thickness is less than specified value",
     0,
     L"sebrant",
     QEL_SEVERITY_HIGH,
     {{36, QelOp_AtLeast}}},
    {QEL_SM_SIMPLE_HOLE_PART_EDGE_DIST_TCK_RATIO,
     7142,
     L"Detects if ratio of the minimum distance between the edge of a simple hole and the edge of "
     L"the part, to the sheet thickness is less than specified value",
     0,
     L"sebrant",
     QEL_SEVERITY_HIGH,
     {{7140, QelOp_AtLeast}}},
    {QEL_SM_COUNTER_SINK_PART_EDGE_DIST_TCK_RATIO,
     73,
     L"Identifies if ratio of the minimum distance between the edge of a countersink hole and the "
     L"edge of the part, to the sheet thickness is less than specified value",
     0,
     L"sebrant",
     QEL_SEVERITY_HIGH,
     {{38, QelOp_AtLeast}}},
    {QEL_SM_COUNTER_SINK_SPACING_TCK_RATIO,
     74,
     L"Identifies if ratio of the minimum distance between the edges of  two countersink holes, to "
     L"the sheet thickness is less than specified value",
     0,
     L"sebrant",
     QEL_SEVERITY_HIGH,
     {{39, QelOp_AtLeast}}},
    {QEL_SM_SIMPLE_HOLE_SPACING_TCK_RATIO,
     184,
     L"Identifies if ratio of the minimum distance between the edges of two simple holes, to the "
     L"sheet thickness is less than specified value",
     0,
     L"sebrant",
     QEL_SEVERITY_HIGH,
     {{186, QelOp_AtLeast}}},
    {QEL_SM_MIN_BEND_RADIUS,
     76,
     L"Identifies sheetmetal areas where bend radius is less than specified value",
     0,
     L"sebrant",
     QEL_SEVERITY_LOW,
     {{35, QelOp_AtLeast}}},
    {QEL_SM_HOLE_STD_DRILL_SIZE,
     61467,
     kStdDrill,
     0,
     L"sebrant",
     QEL_SEVERITY_LOW,
     {{61470, QelOp_Marker}, {61471, QelOp_Equal}}},
    {QEL_IM_MINIMUM_WALL_THICKNESS,
     77,
     nullptr,
     7160,
     L"pellion",
     QEL_SEVERITY_HIGH,
     {{77, QelOp_AtLeast}}},
    {QEL_IM_MAXIMUM_WALL_THICKNESS,
     78,
     nullptr,
     7161,
     L"pellion",
     QEL_SEVERITY_HIGH,
     {{78, QelOp_AtMost}}},
};

TEST(RuleCatalogueTest, EveryRuleCarriesItsCatalogueEntry)
{
    for (const ExpectedEntry& expected : kEntries)
    {
        SCOPED_TRACE(static_cast<int>(expected.id));
        const CQelRule rule(expected.id, 0, QEL_RULE_STATUS_NONE, QEL_RULE_LIFE_STATUS_NONE,
                            QEL_SEVERITY_NONE);
        EXPECT_EQ(rule.m_ruleType, expected.id);
        EXPECT_EQ(rule.m_name, LanguageText(expected.nameId));
        EXPECT_EQ(rule.m_description, expected.description ? CString(expected.description)
                                                           : LanguageText(expected.descriptionId));
        EXPECT_EQ(rule.m_library, CString(expected.library));
        EXPECT_EQ(rule.m_severity, expected.severity);
        EXPECT_FALSE(rule.m_active);

        ASSERT_EQ(rule.m_paramArray.GetSize(), static_cast<int>(expected.parameters.size()));
        for (int i = 0; i < rule.m_paramArray.GetSize(); ++i)
        {
            const CQelParamStorage* entry = rule.m_paramArray[i];
            EXPECT_EQ(entry->m_type, Type_Double);
            EXPECT_EQ(entry->m_nameId, expected.parameters[i].nameId);
            EXPECT_FALSE(entry->m_flag);
            const auto* parameter = static_cast<const CQelParameter<double>*>(entry->m_pParameter);
            ASSERT_NE(parameter, nullptr);
            EXPECT_EQ(parameter->m_nameId, expected.parameters[i].nameId);
            EXPECT_EQ(parameter->m_operator, expected.parameters[i].op);
            EXPECT_EQ(parameter->m_kind, QelParam_Value);
            EXPECT_EQ(parameter->m_name, LanguageText(expected.parameters[i].nameId));
            EXPECT_EQ(parameter->m_values.GetSize(), 0);
        }
    }
}

// Every text the core loads by number: the catalogue's names and descriptions, the names of
// the table systems and the file-error text.
TEST(RuleCatalogueTest, TheStagedEnglishModuleHoldsEveryTextTheCoreLoads)
{
    const HMODULE module = GetModuleHandleW(L"velmorra");
    ASSERT_NE(module, nullptr);
    wchar_t path[1024] = {};
    GetModuleFileNameW(module, path, 1023);
    EXPECT_EQ(std::filesystem::path(path),
              std::filesystem::path(QELVANE_STAGE_DIR) / "Lang" / "english" / "velmorra.so");

    std::vector<UINT> ids{54, 55, 63};
    for (const ExpectedEntry& entry : kEntries)
    {
        ids.push_back(entry.nameId);
        if (entry.descriptionId)
            ids.push_back(entry.descriptionId);
        for (const ExpectedParameter& parameter : entry.parameters)
            ids.push_back(static_cast<UINT>(parameter.nameId));
    }
    for (UINT id : ids)
    {
        wchar_t text[512] = {};
        EXPECT_GT(LoadStringW(module, id, text, 512), 0) << "string " << id;
        EXPECT_NE(text[0], L'\0') << "string " << id;
    }

    const CQelRule rule(QEL_HOLE_RATIO, 0, QEL_RULE_STATUS_NONE, QEL_RULE_LIFE_STATUS_NONE,
                        QEL_SEVERITY_NONE);
    EXPECT_EQ(rule.m_name, CString(L"Hole Depth to Diameter Ratio"));
}

TEST(RuleCatalogueTest, TheCountersinkSpacingDescriptionKeepsItsDoubleBlank)
{
    const CQelRule rule(QEL_SM_COUNTER_SINK_SPACING_TCK_RATIO, 0, QEL_RULE_STATUS_NONE,
                        QEL_RULE_LIFE_STATUS_NONE, QEL_SEVERITY_NONE);
    EXPECT_NE(rule.m_description.Find(L"edges of  two"), -1);
}

TEST(RuleCatalogueTest, AnUnknownIdKeepsTheGivenSeverityAndNothingElse)
{
    CQelRule rule(static_cast<QELRuleType_e>(9999), 5, QEL_RULE_STATUS_NONE,
                  QEL_RULE_LIFE_STATUS_NONE, QEL_SEVERITY_MEDIUM);
    EXPECT_EQ(rule.m_ruleType, 9999);
    EXPECT_EQ(rule.m_ruleData, 5);
    EXPECT_EQ(rule.m_severity, QEL_SEVERITY_MEDIUM);
    EXPECT_TRUE(rule.m_name.IsEmpty());
    EXPECT_TRUE(rule.m_description.IsEmpty());
    EXPECT_TRUE(rule.m_library.IsEmpty());
    EXPECT_EQ(rule.m_paramArray.GetSize(), 0);
    EXPECT_EQ(rule.FindParameterInArray(19), nullptr);
}
} // namespace
