/*
 * Checks drilled hole diameters against metric and inch tables of standard sizes and reports those
 * that match none. After validating its input, execute turns the unitMode text into a UnitMode and
 * builds one DrillCheck that serves all the hole passes. Each pass picks the diameters and the
 * member whose standard counts; CheckPart then chooses the tables, searches them and makes the
 * finding. A run needs a filled standardSizes, which updateRule stores, and it reads the mode and
 * tolerance texts that SetDrillStrings sets.
 */
#include "StandardDrillRule.h"

#include "FeaturesOf.h"
#include "HoleParts.h"
#include "MaxDrillSize.h"
#include <RuleParameters.h>
#include <StandardDrillResult.h>
#include <StandardSizes.h>

#include <CMfgCounterBoreHole.h>
#include <CMfgCounterDrillHole.h>
#include <CMfgCounterSunkHole.h>
#include <CMfgSimpleHole.h>
#include <CQelRulesApp.h>
#include <CUnitConvertor.h>
#include <MachiningFeatureTypes.h>
#include <ParseLeadingNumber.h>
#include <QELMTDocument.h>
#include <QELResultSet.h>
#include <UnitNames.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

namespace
{
constexpr UINT kNameId = 61467;
constexpr LONG kStandardsParameterId = 61470;
constexpr LONG kSizesParameterId = 61471;
constexpr UINT kMetricTableId = 54;
constexpr UINT kInchTableId = 55;
constexpr UINT kBothTablesId = 56;
constexpr UINT kDocumentUnitId = 57;
constexpr UINT kInchNameId = 61565;
constexpr LONG kMillimetre = 0;
constexpr LONG kMetre = 2;
constexpr LONG kInch = 3;
constexpr int kLength = 1;
constexpr double kInchesPerMetre = 39.370078740157;
constexpr double kMillimetresPerMetre = 1000.0;

// The table that a hole's own standard points to. None means the standard could not be told, so
// the application's length unit decides instead.
enum class Table
{
    None,
    Metric,
    Inch,
};

// How the tables to search are chosen. DocumentUnit follows the hole's own standard first,
// BothTables tries metric and then inch, and the last two use their table whatever the hole's
// standard is.
enum class UnitMode
{
    DocumentUnit,
    BothTables,
    MetricTable,
    InchTable,
};

LONG TableUnit(Table table)
{
    return table == Table::Inch ? kInch : kMillimetre;
}

// The hole standards measured in inches; every other standard is metric.
bool IsInchStandard(LONG code)
{
    constexpr LONG kInchStandards[] = {0, 3, 6, 10, 11, 12};
    return std::ranges::find(kInchStandards, code) != std::end(kInchStandards);
}

// The standard of the feature's definition when that is a hole definition.
std::optional<LONG> StandardOfFeature(IVoFeature* feature, bool& offered)
{
    // Tells two empty answers apart: false means the feature has no hole definition, so another
    // feature may be tried; true without a value means the definition was found but its standard
    // could not be read.
    offered = false;
    CComPtr<IVoFeatureDefinition> definition;
    if (!feature || FAILED(feature->GetDefinition(&definition)) || !definition)
        return std::nullopt;
    CComQIPtr<IVoHoleDefinition> hole(definition);
    if (!hole)
        return std::nullopt;
    offered = true;
    LONG code = 0;
    if (FAILED(hole->GetSizeStandard(&code)))
        return std::nullopt;
    return code;
}

// The size standard of the hole whose first shell face is given: through the feature that
// made the face, else, when that one was not made from a hole definition, through the
// last feature that changed the face. Nothing when a host query fails.
std::optional<LONG> HoleStandardCode(const FRFaceList& shellFaces)
{
    if (shellFaces.GetCount() == 0 || !shellFaces.GetAt(0))
        return std::nullopt;
    CComQIPtr<IVoFaceHistory> history(shellFaces.GetAt(0));
    if (!history)
        return std::nullopt;
    CComPtr<IVoFeature> making;
    if (FAILED(history->GetMakingFeature(&making)) || !making)
        return std::nullopt;
    bool offered = false;
    const std::optional<LONG> code = StandardOfFeature(making, offered);
    // A hole definition on the making feature settles the answer, even an empty one. The changing
    // feature is asked only when there was no such definition.
    if (offered)
        return code;
    CComPtr<IVoFeature> changing;
    if (FAILED(history->GetLastChangingFeature(&changing)) || !changing)
        return std::nullopt;
    return StandardOfFeature(changing, offered);
}

// The shell faces are read into the given list, emptied again before the answer.
Table HoleTable(const CMfgHoleFeature& hole, FRFaceList& shellFaces)
{
    // The list is shared by all holes of a run, so it is emptied first to make sure that face 0
    // belongs to this hole.
    shellFaces.RemoveAll();
    hole.GetShellFaces(shellFaces);
    const std::optional<LONG> code = HoleStandardCode(shellFaces);
    shellFaces.RemoveAll();
    if (!code)
        return Table::None;
    return IsInchStandard(*code) ? Table::Inch : Table::Metric;
}

// The rule's work of one run: its settings, the size tables read once for the run (so a
// table that cannot be opened is reported once) and the result set.
class DrillCheck
{
public:
    DrillCheck(const StandardDrillRule& rule, UnitMode mode, QELResultSet& results)
        : m_rule(rule), m_mode(mode), m_results(results)
    {
        double tolerance = ParseLeadingNumber(rule.sizeToleranceText);
        // A tolerance that is practically zero is raised to GeomTolerance, so the size comparison
        // keeps some slack. The replacement is then read in the tolerance unit, like the parsed
        // number.
        if (std::abs(tolerance) < GeomTolerance)
            tolerance = GeomTolerance;
        m_tolerance = tolerance;
        // Any text other than the loaded inch name counts as millimetres.
        m_toleranceUnit =
            rule.toleranceUnitText == g_pQelRulesApp->LoadText(kInchNameId) ? kInch : kMillimetre;
    }

    QELResultSet& results() { return m_results; }

    // The finding of a hole part of the diameter (metres) whose standard the shell of
    // `standardOf` tells, on the faces of `findingOn`; null for a standard size.
    QELResult* CheckPart(double diameter, const CMfgHoleFeature& standardOf,
                         const CMfgFeature& findingOn)
    {
        const Table holeTable = HoleTable(standardOf, m_shellFaces);
        NearestStandardSizes last;
        Table lastTable = Table::Metric;
        for (Table table : SearchedTables(holeTable))
        {
            const LONG unit = TableUnit(table);
            // Diameter and tolerance are both brought into the unit of the table. A diameter of
            // 0.01 metres is searched as 10 in the metric table and as about 0.3937 in the inch
            // table; a tolerance of 0.1 mm becomes about 0.0039 inch there.
            last = FindNearestStandardSizes(
                Sizes(table),
                m_convertor.ConversionFromOneUnitToAnother(diameter, kLength, kMetre, unit),
                m_convertor.ConversionFromOneUnitToAnother(m_tolerance, kLength, m_toleranceUnit,
                                                           unit));
            // The neighbours and their unit must come from the same search. When both tables are
            // tried without a match, those of the inch table are shown, because it is searched
            // last.
            lastTable = table;
            if (last.matched)
                return nullptr;
        }
        // A diameter above the largest drill gives the same null as a standard size, so the caller
        // cannot tell the two apart.
        if (ExceedsMaxDrillSize(diameter))
            return nullptr;
        // The display unit follows the hole's standard, not the table searched, so the neighbours
        // may need converting: 0.5 from the inch table is shown as 12.7 for a metric hole.
        const LONG displayUnit = DisplayUnit(holeTable);
        const LONG tableUnit = TableUnit(lastTable);
        const auto shown = [&](double value, LONG from)
        { return m_convertor.ConversionFromOneUnitToAnother(value, kLength, from, displayUnit); };
        return new StandardDrillResult(QELMTDocument::getFeatureFaces(&findingOn),
                                       {shown(diameter, kMetre)}, {shown(last.smaller, tableUnit)},
                                       {shown(last.larger, tableUnit)}, displayUnit);
    }

private:
    // Fixed lists, so that a hole's check allocates none.
    std::span<const Table> SearchedTables(Table holeTable) const
    {
        static constexpr Table kMetric[] = {Table::Metric};
        static constexpr Table kInch[] = {Table::Inch};
        static constexpr Table kBoth[] = {Table::Metric, Table::Inch};
        switch (m_mode)
        {
        // A known standard wins over the document unit: a metric hole in an inch document is still
        // searched in the metric table. The length unit counts only when the standard is unknown.
        case UnitMode::DocumentUnit:
            if (holeTable == Table::Inch ||
                (holeTable == Table::None && !IsMetricUnit(g_pQelRulesApp->lengthUnit)))
                return kInch;
            return kMetric;
        case UnitMode::BothTables:
            return kBoth;
        case UnitMode::MetricTable:
            return kMetric;
        case UnitMode::InchTable:
            return kInch;
        }
        return {};
    }

    static LONG DisplayUnit(Table holeTable)
    {
        switch (holeTable)
        {
        case Table::None:
            // Without a known standard, the finding speaks in the length unit the application is
            // set to.
            return g_pQelRulesApp->lengthUnit;
        case Table::Inch:
            return kInch;
        case Table::Metric:
            return kMillimetre;
        }
        return kMillimetre;
    }

    const std::vector<double>& Sizes(Table table)
    {
        // The flag, not the content of the vectors, tells that the tables were read, so a table
        // that came back empty is not read again for the next hole. Both are filled together, and
        // the returned reference stays valid for the rest of the run.
        if (!m_tablesRead)
        {
            m_rule.ReadStdHoleSizeTables(m_metricSizes, m_inchSizes);
            m_tablesRead = true;
        }
        return table == Table::Inch ? m_inchSizes : m_metricSizes;
    }

    // The rule and the result set are only referred to, so both must outlive the check; in execute
    // it is a local object and they do.
    const StandardDrillRule& m_rule;
    UnitMode m_mode;
    QELResultSet& m_results;
    double m_tolerance = GeomTolerance;
    LONG m_toleranceUnit = kMillimetre;
    CUnitConvertor m_convertor;
    bool m_tablesRead = false;
    std::vector<double> m_metricSizes;
    std::vector<double> m_inchSizes;
    // Each hole's shell faces are read into this one list (a list allocates its cursor
    // cells when made).
    FRFaceList m_shellFaces;
};

std::optional<UnitMode> ModeOf(const CString& unitMode)
{
    const std::pair<UINT, UnitMode> modes[] = {{kDocumentUnitId, UnitMode::DocumentUnit},
                                               {kBothTablesId, UnitMode::BothTables},
                                               {kMetricTableId, UnitMode::MetricTable},
                                               {kInchTableId, UnitMode::InchTable}};
    // The setting is matched by its full text against the loaded strings, so a text in other
    // wording gives no mode.
    for (const auto& [textId, mode] : modes)
    {
        if (unitMode == g_pQelRulesApp->LoadText(textId))
            return mode;
    }
    return std::nullopt;
}

// Draft-free drilled holes: one entry each.
void ExamineSingleHoles(const QELMTDocument& document, DrillCheck& check)
{
    const auto& holes = document.getFeatures(MfgSingleHole);
    for (const CMfgHoleFeature* hole : FeaturesOf<CMfgHoleFeature>(holes))
    {
        // The draft angle must be exactly 0.0, without a tolerance, so even a slight taper leaves
        // the hole out.
        if (hole->GetDraftAngle() != 0.0 || hole->GetFeatureType() == MFG_HOLE_SURFACE_OTHER ||
            !IsWithinDrillSize(*hole))
            continue;
        // The wider end counts: radii of 0.0025 and 0.003 metres give a diameter of 0.006.
        const double diameter =
            2.0 * std::max(hole->GetRadiusAtExtent1(), hole->GetRadiusAtExtent2());
        // The null of a standard size is added too, so each hole checked here leaves an entry.
        check.results().add(check.CheckPart(diameter, *hole, *hole));
    }
}

// Each plain member of a chain: one entry each. A chain without members is passed over.
void ExamineHoleChains(const QELMTDocument& document, DrillCheck& check)
{
    const auto& chains = document.getFeatures(MfgHoleChain);
    SingleHoleCast asSingleHole;
    for (const CMfgHoleChain* chain : FeaturesOf<CMfgHoleChain>(chains))
    {
        for (const CMfgObject* member : chain->members())
        {
            const CMfgHoleFeature* hole = asSingleHole(member);
            // Skipping a member does not end the chain: the others are still checked, each by its
            // own standard and on its own faces, so one chain can give several findings.
            if (!hole || hole->IsCfl() || !IsWithinDrillSize(*hole))
                continue;
            const double diameter =
                2.0 * std::max(hole->GetRadiusAtExtent1(), hole->GetRadiusAtExtent2());
            check.results().add(check.CheckPart(diameter, *hole, *hole));
        }
    }
}

// Drops the null of a standard size, so a two-part hole gives no entry, one or two, unlike the
// passes that add the answer directly.
void AddFinding(DrillCheck& check, QELResult* finding)
{
    if (finding)
        check.results().add(finding);
}

// The hole part, on the member at holeIndex, then the wider part on the first member, by
// the diameter `wider` gives; entries only for findings.
template <class Hole, class Wider>
void ExamineTwoPartHoles(const std::vector<const CMfgFeature*>& holes, std::size_t holeIndex,
                         Wider wider, DrillCheck& check)
{
    SingleHoleCast asSingleHole;
    for (const Hole* hole : FeaturesOf<Hole>(holes))
    {
        const std::span<CMfgObject* const> members = hole->members();
        // Guards the index. With holeIndex 2, a hole of two members is passed over entirely, its
        // wider part included.
        if (members.size() <= holeIndex)
            continue;
        const CMfgHoleFeature* holePart = asSingleHole(members[holeIndex]);
        // When the hole part cannot be used or is too large, the wider part is not checked either.
        if (!holePart || ExceedsMaxDrillSize(hole->GetHoleDiameter()))
            continue;
        AddFinding(check, check.CheckPart(hole->GetHoleDiameter(), *holePart, *holePart));
        const CMfgHoleFeature* widerPart = asSingleHole(members.front());
        const double widerDiameter = wider(*hole);
        // The finding of the hole part has already been added here, so this leaves out only the
        // wider part.
        if (!widerPart || ExceedsMaxDrillSize(widerDiameter))
            continue;
        AddFinding(check, check.CheckPart(widerDiameter, *widerPart, *widerPart));
    }
}

// Holes checked by their hole diameter on the member at memberIndex, reported on their
// own faces: one entry each.
template <class Hole>
void ExamineWholeHoles(const std::vector<const CMfgFeature*>& holes, std::size_t memberIndex,
                       DrillCheck& check)
{
    SingleHoleCast asSingleHole;
    for (const Hole* hole : FeaturesOf<Hole>(holes))
    {
        const std::span<CMfgObject* const> members = hole->members();
        // Holds for index 0 as well, where it passes over a hole without members.
        if (members.size() <= memberIndex)
            continue;
        const CMfgHoleFeature* standardOf = asSingleHole(members[memberIndex]);
        if (!standardOf || ExceedsMaxDrillSize(hole->GetHoleDiameter()))
            continue;
        // The member only tells the standard; the diameter and the reported faces are those of the
        // whole hole.
        check.results().add(check.CheckPart(hole->GetHoleDiameter(), *standardOf, *hole));
    }
}
} // namespace

StandardDrillRule::StandardDrillRule(QELRuleType_e ruleType)
    : CMachiningRuleBase(ruleType, kNameId, L"standarddrillrule.html")
{
}

StandardDrillRule::~StandardDrillRule() = default;

void StandardDrillRule::initializeParamStorage()
{
    // updateRule looks up the sizes parameter by the same id, and without it returns before any
    // sizes are stored.
    ReplaceDoubleParameters(
        *this, {{kStandardsParameterId, QelOp_Marker}, {kSizesParameterId, QelOp_Equal}});
}

void StandardDrillRule::updateRule(LONG lengthUnit, LONG angleUnit)
{
    CMachiningRuleBase::updateRule(lengthUnit, angleUnit);
    CQelParameter<double>* sizes = GetDoubleItem(kSizesParameterId);
    if (!sizes)
        return;
    // The factor is the number of table units in a metre, about 39.37 for inches and 1000 for
    // millimetres. Any text other than the inch table's counts as metric.
    const bool inchTable = m_sizeTableSystem == g_pQelRulesApp->LoadText(kInchTableId);
    standardSizes = StoreStandardSizes(
        *sizes, m_stdSizes, inchTable ? kInchesPerMetre : kMillimetresPerMetre, convertedSizes);
}

LONG StandardDrillRule::execute(const QELDocument*& document, QELResultSet*& resultSet) const
{
    // The order of the checks decides the code: a null argument gives -5 before the document is
    // cast, a document of another kind -4 and an empty size list -3. After that, a nonzero code
    // from CheckedDocument is handed on unchanged.
    if (!document || !resultSet)
        return -5;
    if (!dynamic_cast<const QELMTDocument*>(document))
        return -4;
    if (standardSizes.empty())
        return -3;
    const QELMTDocument* machining = nullptr;
    if (const LONG code = CheckedDocument(document, resultSet, machining); code != 0)
        return code;
    const std::optional<UnitMode> mode = ModeOf(unitMode);
    // An unknown mode text ends the run with 0 and no entries, just like a run that had no holes
    // to examine.
    if (!mode)
        return 0;
    // All passes share this one object, so the tables are read once at most, and not at all when
    // no hole gets as far as a table search.
    DrillCheck check(*this, *mode, *resultSet);
    ExamineSingleHoles(*machining, check);
    ExamineHoleChains(*machining, check);
    ExamineTwoPartHoles<CMfgCounterBoreHole>(
        machining->getFeatures(MfgCounterBoreHole), 1,
        [](const CMfgCounterBoreHole& hole) { return hole.GetBoreDiameter(); }, check);
    ExamineTwoPartHoles<CMfgCounterDrillHole>(
        machining->getFeatures(MfgCounterDrillHole), 2,
        [](const CMfgCounterDrillHole& hole) { return hole.GetDrillDiameter(); }, check);
    ExamineWholeHoles<CMfgCounterSunkHole>(machining->getFeatures(MfgCounterSunkHole), 1, check);
    ExamineWholeHoles<CMfgSimpleHole>(machining->getFeatures(MfgSimpleHole), 0, check);
    return 0;
}

// The array must hold at least four strings in this order, as no length is passed to check
// against. The unit mode and the tolerance texts are interpreted anew in each execute, so a change
// takes effect with the next run.
void StandardDrillRule::SetDrillStrings(const CString* strings)
{
    tableSystem = strings[0];
    unitMode = strings[1];
    sizeToleranceText = strings[2];
    toleranceUnitText = strings[3];
}
