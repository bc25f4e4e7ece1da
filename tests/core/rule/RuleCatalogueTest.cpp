/*
 * Builds rules from little more than their ids and checks what the constructor filled in: texts,
 * library, severity and typed parameters. One test sweeps the id list for properties that hold
 * whatever the rule, a second compares a few rows with exact texts and operators, and the others
 * look at the language module, one oddly spaced text and an unknown id. Parameter names are
 * compared with strings of the loaded language module, so these checks depend on the core having
 * loaded it first.
 */
#include "LanguageText.h"

#include <CQelRule.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
// An id gets the sweep's checks only when it is listed here; nothing compares this list with the
// enumeration itself.
const QELRuleType_e kEveryRule[] = {
    QEL_HOLE_RATIO,
    QEL_HOLE_BOTTOM,
    QEL_HOLE_STD_DRILL_SIZE,
    QEL_HOLE_ENTRY_EXIT,
    QEL_HOLE_INTERSECTING,
    QEL_PARTIAL_HOLE,
    QEL_MILL_SHARP_CORNER,
    QEL_MILL_TOP_FILLET,
    QEL_MILL_DEEP_POCKET_SLOT,
    QEL_MILL_INACCESSIBLE_FEATS,
    QEL_TURN_ASPECT_RATIO,
    QEL_TURN_MIN_CORNER_RADIUS,
    QEL_TURN_BORE_RELIEF,
    QEL_TURN_CAST_PARTS,
    QEL_GENERIC_TOL,
    QEL_SM_HOLE_DIA_TCK_RATIO,
    QEL_SM_SIMPLE_HOLE_PART_EDGE_DIST_TCK_RATIO,
    QEL_SM_COUNTER_SINK_PART_EDGE_DIST_TCK_RATIO,
    QEL_SM_COUNTER_SINK_SPACING_TCK_RATIO,
    QEL_SM_SIMPLE_HOLE_SPACING_TCK_RATIO,
    QEL_SM_MIN_BEND_RADIUS,
    QEL_SM_HOLE_STD_DRILL_SIZE,
    QEL_IM_MINIMUM_WALL_THICKNESS,
    QEL_IM_MAXIMUM_WALL_THICKNESS,
};

// Passes QEL_SEVERITY_NONE so that any other severity found on the rule must have come from the
// catalogue.
CQelRule MakeRule(QELRuleType_e id)
{
    return CQelRule(id, 0, QEL_RULE_STATUS_NONE, QEL_RULE_LIFE_STATUS_NONE, QEL_SEVERITY_NONE);
}

// The library that serves a rule follows from its id's range.
CString LibraryOf(QELRuleType_e id)
{
    // Relies on the numeric order of the enumerators; an id placed outside its group's range would
    // get the wrong expected library.
    if (id < QEL_SM_HOLE_DIA_TCK_RATIO)
        return L"mirelok";
    return id < QEL_IM_MINIMUM_WALL_THICKNESS ? L"sebrant" : L"pellion";
}

const CQelParameter<double>* ParameterAt(const CQelRule& rule, int index)
{
    // The cast is unchecked: it holds only for entries whose m_type is Type_Double, and the index
    // must lie within the array.
    return static_cast<const CQelParameter<double>*>(rule.m_paramArray[index]->m_pParameter);
}

TEST(RuleCatalogueTest, EveryRuleHasTextsLibrarySeverityAndEmptyDoubleParameters)
{
    // Keyed by library and name together, so two libraries may use the same rule name but one
    // library may not.
    std::set<std::pair<std::wstring, std::wstring>> names;
    for (const QELRuleType_e id : kEveryRule)
    {
        SCOPED_TRACE(static_cast<int>(id));
        CQelRule rule = MakeRule(id);
        EXPECT_EQ(rule.m_ruleType, id);
        EXPECT_FALSE(rule.m_name.IsEmpty());
        EXPECT_FALSE(rule.m_description.IsEmpty());
        EXPECT_EQ(rule.m_library, LibraryOf(id));
        EXPECT_NE(rule.m_severity, QEL_SEVERITY_NONE);
        EXPECT_FALSE(rule.m_active);
        EXPECT_TRUE(names.emplace(rule.m_library.GetString(), rule.m_name.GetString()).second)
            << "two rules of one library share a name";

        // Starts afresh for each rule: a parameter id may recur in other rules, but not twice in
        // one.
        std::set<LONG> parameterIds;
        for (int i = 0; i < rule.m_paramArray.GetSize(); ++i)
        {
            const CQelParamStorage* entry = rule.m_paramArray[i];
            EXPECT_EQ(entry->m_type, Type_Double);
            EXPECT_FALSE(entry->m_flag);
            EXPECT_TRUE(parameterIds.insert(entry->m_nameId).second);
            const CQelParameter<double>* parameter = ParameterAt(rule, i);
            // Has to stop the test on null, because the following lines dereference the parameter.
            ASSERT_NE(parameter, nullptr);
            EXPECT_EQ(parameter->m_nameId, entry->m_nameId);
            EXPECT_EQ(parameter->m_kind, QelParam_Value);
            EXPECT_FALSE(parameter->m_name.IsEmpty());
            EXPECT_EQ(parameter->m_name, LanguageText(entry->m_nameId));
            // The catalogue names the parameter and its operator but supplies no value.
            EXPECT_EQ(parameter->m_values.GetSize(), 0);
            // Compares pointers: the lookup must return the array's own entry, so a change made
            // through it reaches the rule.
            EXPECT_EQ(rule.FindParameterInArray(entry->m_nameId), entry);
        }
    }
}

// What one rule is expected to hold. A null name or description means that the text is not
// compared; the parameters stand in the order of the rule's array.
struct CatalogueRow
{
    QELRuleType_e id;
    const wchar_t* name;
    const wchar_t* description;
    QELRuleSeverity_e severity;
    std::vector<std::pair<LONG, QelOperator_e>> parameters;
};

// A few entries as the catalogue defines them.
const CatalogueRow kDefinedRows[] = {
    {QEL_HOLE_RATIO,
     L"Hole Depth to Diameter Ratio",
     L"Detects Hole with height/depth ratio more than specified value",
     QEL_SEVERITY_HIGH,
     {{61463, QelOp_AtMost}}},
    {QEL_HOLE_BOTTOM,
     nullptr,
     L"Detects Hole which ends with flat bottom",
     QEL_SEVERITY_MEDIUM,
     {}},
    {QEL_SM_HOLE_STD_DRILL_SIZE,
     nullptr,
     L"Checks whether radii of holes/side fillets lend to standard cutter sizes",
     QEL_SEVERITY_LOW,
     {{61470, QelOp_Marker}, {61471, QelOp_Equal}}},
    {QEL_GENERIC_TOL,
     nullptr,
     L"Detects tolerances tighter than the specified values",
     QEL_SEVERITY_HIGH,
     {{26, QelOp_AtLeast}, {28, QelOp_AtLeast}}},
    {QEL_IM_MAXIMUM_WALL_THICKNESS, nullptr, nullptr, QEL_SEVERITY_HIGH, {{78, QelOp_AtMost}}},
};

TEST(RuleCatalogueTest, DefinedEntriesCarryTheirTextsSeverityAndOperators)
{
    for (const CatalogueRow& row : kDefinedRows)
    {
        SCOPED_TRACE(static_cast<int>(row.id));
        const CQelRule rule = MakeRule(row.id);
        if (row.name)
        {
            EXPECT_EQ(rule.m_name, CString(row.name));
        }
        if (row.description)
        {
            EXPECT_EQ(rule.m_description, CString(row.description));
        }
        EXPECT_EQ(rule.m_severity, row.severity);
        // Must stop on a mismatch, since the loop indexes row.parameters by the rule's own count.
        ASSERT_EQ(rule.m_paramArray.GetSize(), static_cast<int>(row.parameters.size()));
        for (int i = 0; i < rule.m_paramArray.GetSize(); ++i)
        {
            EXPECT_EQ(rule.m_paramArray[i]->m_nameId, row.parameters[i].first);
            EXPECT_EQ(ParameterAt(rule, i)->m_operator, row.parameters[i].second);
        }
    }
    // The moulding descriptions come from the language module.
    EXPECT_EQ(MakeRule(QEL_IM_MAXIMUM_WALL_THICKNESS).m_description, LanguageText(7161));
}

// The texts the core loads by number besides the catalogue's: the table systems' names and
// the file-error text.
TEST(RuleCatalogueTest, TheStagedEnglishModuleHoldsTheCoresOwnTexts)
{
    // Finds the module only if it is already loaded in the process; this call does not load it.
    const HMODULE module = GetModuleHandleW(L"velmorra");
    ASSERT_NE(module, nullptr);
    // The zeroed buffer is one character longer than the size passed on, so the path ends in a
    // null even when it is cut short.
    wchar_t path[1024] = {};
    GetModuleFileNameW(module, path, 1023);
    EXPECT_EQ(std::filesystem::path(path),
              std::filesystem::path(QELVANE_STAGE_DIR) / "Lang" / "english" / "velmorra.so");
    for (const UINT id : {54u, 55u, 63u})
    {
        wchar_t text[512] = {};
        EXPECT_GT(LoadStringW(module, id, text, 512), 0) << "string " << id;
    }
}

// The two blanks in the searched text are deliberate; with a single one Find would give -1.
TEST(RuleCatalogueTest, TheCountersinkSpacingDescriptionKeepsItsDoubleBlank)
{
    const CQelRule rule(QEL_SM_COUNTER_SINK_SPACING_TCK_RATIO, 0, QEL_RULE_STATUS_NONE,
                        QEL_RULE_LIFE_STATUS_NONE, QEL_SEVERITY_NONE);
    EXPECT_NE(rule.m_description.Find(L"edges of  two"), -1);
}

// With no catalogue entry for 9999 the constructor keeps the type, data and severity it was given,
// leaves the texts and the library empty and adds no parameters, so the lookup has nothing to find
// and gives null.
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
