#include "SMStandardDrillRule.h"

#include "SheetMetalLimits.h"

#include <CQelRulesApp.h>
#include <CUnitConvertor.h>
#include <ParseLeadingNumber.h>
#include <QELResultSet.h>
#include <QELSMDocument.h>
#include <RuleParameters.h>
#include <SMFRHole.h>
#include <StandardDrillResult.h>
#include <StandardSizes.h>
#include <UnitNames.h>

#include <algorithm>
#include <array>

namespace
{
constexpr UINT kNameId = 61467;
constexpr LONG kMarkerParameter = 61470;
constexpr LONG kSizesParameter = 61471;
constexpr UINT kMetricSystem = 54;
constexpr UINT kInchSystem = 55;
constexpr UINT kBothTables = 56;
constexpr UINT kDocumentUnit = 57;
constexpr double kMillimetresPerMetre = 1000.0;
constexpr double kInchesPerMetre = 39.370078740157;
constexpr int kLengthKind = 1;
constexpr LONG kMillimetres = 0;
constexpr LONG kMetres = 2;
constexpr LONG kInches = 3;
// A neighbour below this is no neighbour: 1e-6 plus the tolerance.
constexpr double kNoSize = 2e-6;

constexpr std::array kHoleTypes = {SMFR_HOLE, SMFR_COUNTERBORE_HOLE, SMFR_COUNTERSUNK_HOLE};

CString Text(UINT id)
{
    return g_pQelRulesApp->LoadText(id);
}

double Convert(double value, LONG from, LONG to)
{
    return CUnitConvertor().ConversionFromOneUnitToAnother(value, kLengthKind, from, to);
}

// The size standard of the hole definition the feature was made from; none when the
// feature has no definition or it is not a hole's (offered tells the two apart).
std::optional<LONG> StandardOfFeature(IVoFeature* feature, bool& offered)
{
    offered = false;
    CComPtr<IVoFeatureDefinition> definition;
    if (!feature || FAILED(feature->GetDefinition(&definition)) || !definition)
        return std::nullopt;
    const CComQIPtr<IVoHoleDefinition> hole(definition);
    if (!hole)
        return std::nullopt;
    offered = true;
    LONG code = 0;
    if (FAILED(hole->GetSizeStandard(&code)))
        return std::nullopt;
    return code;
}

// The standard of the hole whose lateral faces these are, read through its first face: from
// the feature that made the face or, when that was not made from a hole definition, from
// the last feature that changed it.
std::optional<LONG> GetHoleStandardCode(const std::vector<IFace*>& faces)
{
    if (faces.empty() || !faces.front())
        return std::nullopt;
    const CComQIPtr<IVoFaceHistory> history(faces.front());
    CComPtr<IVoFeature> making;
    if (!history || FAILED(history->GetMakingFeature(&making)) || !making)
        return std::nullopt;
    bool offered = false;
    const std::optional<LONG> code = StandardOfFeature(making, offered);
    if (offered)
        return code;
    CComPtr<IVoFeature> changing;
    if (FAILED(history->GetLastChangingFeature(&changing)) || !changing)
        return std::nullopt;
    return StandardOfFeature(changing, offered);
}

// The hole's own size system: the inch table for the inch standards 0, 3, 6, 10, 11 and 12,
// the metric table for the others, none for a hole without a readable standard.
CString GetHoleSizeSystem(const std::vector<IFace*>& faces)
{
    const std::optional<LONG> code = GetHoleStandardCode(faces);
    if (!code)
        return CString();
    constexpr LONG kInchStandards[] = {0, 3, 6, 10, 11, 12};
    const bool inch = std::ranges::find(kInchStandards, *code) != std::end(kInchStandards);
    return Text(inch ? kInchSystem : kMetricSystem);
}

// The size tolerance and its unit: inches when the unit text is the inch's name, else
// millimetres. A tolerance of zero is taken as GeomTolerance.
double SizeTolerance(const CString& text, const CString& unitText, LONG& unit)
{
    unit = unitText == GetUnitLabel(kInches) ? kInches : kMillimetres;
    const double tolerance = ParseLeadingNumber(text);
    return IsNearZero(tolerance) ? GeomTolerance : tolerance;
}
} // namespace

// The enabled sizes of the two tables, read once per run when first needed, so that a
// table that cannot be read is reported once per run and not once per hole.
class SMStandardDrillRule::SizeTables
{
public:
    explicit SizeTables(const CQelRule& rule) : m_rule(rule) {}

    const std::vector<double>& Sizes(LONG tableUnit)
    {
        if (!m_read)
        {
            m_rule.ReadStdHoleSizeTables(m_metric, m_inch);
            m_read = true;
        }
        return tableUnit == kInches ? m_inch : m_metric;
    }

private:
    const CQelRule& m_rule;
    bool m_read = false;
    std::vector<double> m_metric;
    std::vector<double> m_inch;
};

// The last table search: whether a size matched, else the diameter and the neighbours in
// the table's unit (0 for a missing neighbour).
struct SMStandardDrillRule::Search
{
    bool found = false;
    double diameter = 0.0;
    double lower = 0.0;
    double upper = 0.0;
    LONG tableUnit = kMillimetres;
};

namespace
{
LONG TableUnit(const CString& system)
{
    return system == Text(kInchSystem) ? kInches : kMillimetres;
}
} // namespace

SMStandardDrillRule::SMStandardDrillRule(QELRuleType_e ruleType)
    : CQELSMRule(ruleType, kNameId, L"SMStandardDrillRule.html")
{
}

SMStandardDrillRule::~SMStandardDrillRule() = default;

void SMStandardDrillRule::initializeParamStorage()
{
    ReplaceDoubleParameters(*this,
                            {{kMarkerParameter, QelOp_Marker}, {kSizesParameter, QelOp_Equal}});
}

void SMStandardDrillRule::updateRule(LONG lengthUnit, LONG angleUnit)
{
    CQELSMRule::updateRule(lengthUnit, angleUnit);
    CQelParameter<double>* parameter = GetDoubleItem(kSizesParameter);
    if (!parameter)
        return;
    const double perMetre =
        m_sizeTableSystem == Text(kInchSystem) ? kInchesPerMetre : kMillimetresPerMetre;
    standardSizes = StoreStandardSizes(*parameter, m_stdSizes, perMetre, workingSizes);
}

void SMStandardDrillRule::SetDrillParameters(const CString* parameters)
{
    if (!parameters)
        return;
    sizeTableSystem = parameters[0];
    unitMode = parameters[1];
    sizeToleranceText = parameters[2];
    toleranceUnit = parameters[3];
}

LONG SMStandardDrillRule::execute(const QELDocument*& document, QELResultSet*& resultSet) const
{
    if (!document || !resultSet)
        return -5;
    const auto* sheetMetal = dynamic_cast<const QELSMDocument*>(document);
    if (!sheetMetal)
        return -4;
    if (standardSizes.empty() || !m_active)
        return -3;
    if (!sheetMetal->isValid())
        return -4;
    SizeTables tables(*this);
    for (const SMFRFeatureType type : kHoleTypes)
    {
        std::vector<const SMFRFeature*> holes;
        sheetMetal->GetFeatures(type, holes);
        CheckFeatures(holes, tables, *resultSet);
    }
    return 0;
}

void SMStandardDrillRule::CheckFeatures(const std::vector<const SMFRFeature*>& holes,
                                        SizeTables& tables, QELResultSet& results) const
{
    for (const SMFRFeature* feature : holes)
    {
        const auto* hole = dynamic_cast<const SMFRHole*>(feature);
        if (!hole)
            continue;
        std::vector<IFace*> faces;
        QELSMDocument::GetLateralFeatureFaces(hole, faces);
        const CString system = GetHoleSizeSystem(faces);
        double diameter = 2.0 * hole->GetHoleRadius();
        if (ExceedsMaxDrillSize(diameter))
            continue;
        double lower = 0.0;
        double upper = 0.0;
        LONG unit = 0;
        if (IsStandardDrillSize(diameter, lower, upper, system, tables, unit))
            continue;
        results.add(new StandardDrillResult(QELSMDocument::GetLateralFeatureFaces(hole), {diameter},
                                            {lower}, {upper}, unit));
    }
}

// A hole whose unit mode is none of the four is not examined: it counts as standard.
bool SMStandardDrillRule::IsStandardDrillSize(double& diameter, double& lower, double& upper,
                                              const CString& system, SizeTables& tables,
                                              LONG& outputUnit) const
{
    const std::optional<Search> search = FindNearestStandardSize(diameter, system, tables);
    if (!search || search->found)
        return true;
    outputUnit = system.IsEmpty() ? g_pQelRulesApp->lengthUnit : TableUnit(system);
    LONG toleranceCode = kMillimetres;
    const double tolerance = SizeTolerance(sizeToleranceText, toleranceUnit, toleranceCode);
    const double d = Convert(search->diameter, search->tableUnit, outputUnit);
    lower = Convert(search->lower, search->tableUnit, outputUnit);
    upper = Convert(search->upper, search->tableUnit, outputUnit);
    const double t2 = Convert(tolerance, toleranceCode, outputUnit);
    diameter = d;
    if (lower < kNoSize || upper < kNoSize)
        return false;
    return d - t2 <= lower - GeomTolerance || upper + GeomTolerance <= d + t2;
}

// The size tolerance is converted into the unit of each table searched, whichever the mode.
std::optional<SMStandardDrillRule::Search>
SMStandardDrillRule::FindNearestStandardSize(double diameter, const CString& system,
                                             SizeTables& tables) const
{
    LONG toleranceCode = kMillimetres;
    const double tolerance = SizeTolerance(sizeToleranceText, toleranceUnit, toleranceCode);

    const auto searchTable = [&](LONG tableUnit)
    {
        Search search;
        search.tableUnit = tableUnit;
        search.diameter = Convert(diameter, kMetres, tableUnit);
        const NearestStandardSizes nearest = FindNearestStandardSizes(
            tables.Sizes(tableUnit), search.diameter, Convert(tolerance, toleranceCode, tableUnit));
        search.found = nearest.matched;
        search.lower = nearest.smaller;
        search.upper = nearest.larger;
        return search;
    };

    if (unitMode == Text(kDocumentUnit))
    {
        CString table = system;
        if (table.IsEmpty())
            table = Text(IsMetricUnit(g_pQelRulesApp->lengthUnit) ? kMetricSystem : kInchSystem);
        return searchTable(TableUnit(table));
    }
    if (unitMode == Text(kBothTables))
    {
        const Search metric = searchTable(kMillimetres);
        return metric.found ? metric : searchTable(kInches);
    }
    if (unitMode == Text(kMetricSystem))
        return searchTable(kMillimetres);
    if (unitMode == Text(kInchSystem))
        return searchTable(kInches);
    return std::nullopt;
}
