/*
 * Holds the built-in rule definitions as one table and copies the matching one into a rule. The
 * rule constructor that takes a type calls PopulateFromCatalogue, which searches the table by that
 * type, then sets name, description, library and severity and appends the parameter entries. The
 * table itself carries string ids for names, so those texts are looked up when a rule is built,
 * not when the table is.
 */
#include "CQelRule.h"

#include <afxwin.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace
{
// The id does two jobs: it is the string resource of the parameter's name and the key by which
// FindParameterInArray finds the entry later.
struct CatalogueParameter
{
    LONG nameId;
    QelOperator_e op;
};

// One rule definition. The moulding rules load their description by string id; every
// other rule carries an English literal.
struct CatalogueEntry
{
    // The search key. The first match is taken, so a second entry with the same type would never
    // be reached.
    QELRuleType_e ruleType;
    UINT nameId;
    // Null sends PopulateFromCatalogue to descriptionId instead.
    const wchar_t* description;
    // Read only when description is null; entries with a literal leave it 0.
    UINT descriptionId;
    const wchar_t* library;
    QELRuleSeverity_e severity;
    // An initializer_list refers to its values without holding them. The arrays behind these last
    // as long as the table because its entries are brace-initialised in place. The order matters
    // too: rules copy parameters by position, so reordering a list changes which ones are paired.
    std::initializer_list<CatalogueParameter> parameters;
};

// Shared by the two drill size entries, which also share name and parameter ids and differ in rule
// type and library.
constexpr const wchar_t* kStdDrillDescription =
    L"Checks whether radii of holes/side fillets lend to standard cutter sizes";

// As an example, QEL_SM_MIN_BEND_RADIUS gets the name in string 76, the literal description, low
// severity and one parameter with id 35 and QelOp_AtLeast. In the two wall thickness entries the
// rule and its parameter use the same string id, 77 or 78, so both carry the same name.
const CatalogueEntry kCatalogue[] = {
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
     kStdDrillDescription,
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
     L"Detects Pockets and Slots which requires mill tool of length/diameter ratio greater "
     L"than specified value",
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
     L"Identifies turn areas where corner radius is less than specified value and sharp "
     L"corners",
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
     L"Detects if ratio of the minimum distance between the edge of a simple hole and the edge "
     L"of the part, to the sheet thickness is less than specified value",
     0,
     L"sebrant",
     QEL_SEVERITY_HIGH,
     {{7140, QelOp_AtLeast}}},
    {QEL_SM_COUNTER_SINK_PART_EDGE_DIST_TCK_RATIO,
     73,
     L"Identifies if ratio of the minimum distance between the edge of a countersink hole and "
     L"the edge of the part, to the sheet thickness is less than specified value",
     0,
     L"sebrant",
     QEL_SEVERITY_HIGH,
     {{38, QelOp_AtLeast}}},
    {QEL_SM_COUNTER_SINK_SPACING_TCK_RATIO,
     74,
     L"Identifies if ratio of the minimum distance between the edges of  two countersink holes, "
     L"to the sheet thickness is less than specified value",
     0,
     L"sebrant",
     QEL_SEVERITY_HIGH,
     {{39, QelOp_AtLeast}}},
    {QEL_SM_SIMPLE_HOLE_SPACING_TCK_RATIO,
     184,
     L"Identifies if ratio of the minimum distance between the edges of two simple holes, to "
     L"the sheet thickness is less than specified value",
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
     kStdDrillDescription,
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
} // namespace

// Fills the rule's catalogue entry; an id the catalogue does not know leaves the rule as
// constructed. Texts come from the core library's own language module.
void CQelRule::PopulateFromCatalogue()
{
    // A linear search by type alone; name ids would not do as a key, since 61467 occurs twice.
    const auto* entry = std::find_if(std::begin(kCatalogue), std::end(kCatalogue),
                                     [&](const CatalogueEntry& candidate)
                                     { return candidate.ruleType == m_ruleType; });
    if (entry == std::end(kCatalogue))
        return;

    // Stays in force until the function returns, so the string lookups below do not depend on
    // which module is constructing the rule.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    m_name.LoadString(entry->nameId);
    // QEL_IM_MINIMUM_WALL_THICKNESS has no literal, for instance, so its description is loaded
    // from string 7160.
    if (entry->description)
        m_description = entry->description;
    else
        m_description.LoadString(entry->descriptionId);
    m_library = entry->library;
    m_severity = entry->severity;
    // All catalogue parameters are doubles, those with QelOp_Marker included, so GetDoubleItem is
    // the getter that finds them. Entries are appended without a check for ids already present: a
    // second call on the same rule would list its parameters twice. The rule's destructor deletes
    // what is added here.
    for (const CatalogueParameter& parameter : entry->parameters)
        m_paramArray.Add(CreateParamStorageObject(Type_Double, parameter.nameId, parameter.op,
                                                  QelParam_Value, false));
}
