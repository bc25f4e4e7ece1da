/*
 * Checks the walls of a moulded part against one limit, with a design record choosing the measured
 * value, operator, default and texts. A run collects the rib end faces, drops faces that should
 * not be judged, lets the analysis sort the rest and compares each wall in the document's length
 * unit. Derived classes supply the face list and the finding, and may merge in a sibling's wall.
 * The limit is cached from the parameter, so updateRule or SetValue must have set it before
 * execute runs.
 */
#include "CQELIMWallThicknessRule.h"

#include "CQELIMUnitConvertor.h"

#include <CQelRulesApp.h>
#include <CompareWithLimit.h>
#include <FRResolution.h>
#include <GeomTolerance.h>
#include <MILFace.h>
#include <MODENT_LIST.h>
#include <QELIMDocument.h>
#include <QELResult.h>
#include <QELResultSet.h>
#include <RuleParameters.h>

#include <cmath>
#include <iterator>
#include <map>
#include <utility>

namespace
{
constexpr int kLengthKind = 1;
constexpr LONG kMillimetres = 0;
// Share of the nominal wall below which lettering is too fine to judge.
constexpr double kLetteringShare = 0.3;

double MillimetresToDocumentUnit(double millimetres)
{
    return CQELIMUnitConvertor().ConversionFromOneUnitToAnother(
        millimetres, kLengthKind, kMillimetres, g_pQelRulesApp->lengthUnit);
}

// A failing face until its finding is made.
struct Failure
{
    IMViewFaceMinMax work;
    std::vector<QELEntityId> ids;
};
} // namespace

CQELIMWallThicknessRule::CQELIMWallThicknessRule(QELRuleType_e ruleType, const Design& design)
    : CQelRule(ruleType, 0, QEL_RULE_STATUS_NONE, QEL_RULE_LIFE_STATUS_NONE, QEL_SEVERITY_NONE),
      descriptionPath(g_pQelRulesApp->languageFolder + L"/qelvane/" + design.descriptionPage),
      m_design(design)
{
}

CQELIMWallThicknessRule::~CQELIMWallThicknessRule() = default;

// The parameter has to exist before updateRule or SetValue is called; both leave the limit
// unchanged when they cannot find it.
void CQELIMWallThicknessRule::initializeParamStorage()
{
    ReplaceDoubleParameters(*this, {{m_design.parameterId, m_design.limitOperator}});
}

const wchar_t* CQELIMWallThicknessRule::GetDescriptionPath() const
{
    return descriptionPath.GetString();
}

// Returns 0 after a run, -5 for a null argument, -4 for a document of another kind or an invalid
// one, and -3 for an inactive rule. The kind is tested before the active flag, so an inactive rule
// still answers -4 for a foreign document.
LONG CQELIMWallThicknessRule::execute(const QELDocument*& document, QELResultSet*& resultSet) const
{
    if (!document || !resultSet)
        return -5;
    const auto* moulding = dynamic_cast<const QELIMDocument*>(document);
    if (!moulding)
        return -4;
    if (!m_active)
        return -3;
    if (!moulding->isValid())
        return -4;
    RunWallThicknessCheck(resultSet, moulding);
    return 0;
}

bool CQELIMWallThicknessRule::UpdateRule(CQelRule* /*other*/)
{
    return true;
}

// Writes the default over any value the parameter held, so a user's limit has to be set after this
// call. The default is not converted: 2.0 means 2.0 in whichever length unit the document uses.
void CQELIMWallThicknessRule::updateRule(LONG lengthUnit, LONG angleUnit)
{
    if (!g_pQelRulesApp)
        return;
    g_pQelRulesApp->lengthUnit = lengthUnit;
    g_pQelRulesApp->angleUnit = angleUnit;
    // A name missing from the language module keeps the catalogue's.
    const CString name = g_pQelRulesApp->LoadText(m_design.nameId);
    if (!name.IsEmpty())
        m_name = name;
    CQelParameter<double>* parameter = GetDoubleItem(m_design.parameterId);
    if (!parameter)
        return;
    parameter->m_operator = m_design.limitOperator;
    if (parameter->m_values.GetSize() > 0)
        parameter->m_values[0] = m_design.defaultLimit;
    else
        parameter->m_values.Add(m_design.defaultLimit);
    limitOperator = parameter->m_operator;
    limitValue = parameter->m_values[0];
}

// The value is stored as given and must already be in the document's length unit, the one walls
// are compared in. Parameter and cached limit change together.
void CQELIMWallThicknessRule::SetValue(double value, LONG /*lengthUnit*/, LONG /*angleUnit*/)
{
    CQelParameter<double>* parameter = GetDoubleItem(m_design.parameterId);
    if (!parameter)
        return;
    if (parameter->m_values.GetSize() > 0)
        parameter->m_values[0] = value;
    else
        parameter->m_values.Add(value);
    limitValue = value;
}

void CQELIMWallThicknessRule::TakeSiblingWall(const IMViewFaceList& /*faces*/,
                                              const IMViewFaceMinMax& /*record*/,
                                              const MOD_FACE& /*sibling*/,
                                              IMViewFaceMinMax& /*work*/) const
{
}

// Copies only the minimum side of the chosen record; the rest of out stays as it was, and a null
// input changes nothing.
void CQELIMWallThicknessRule::PickThinnerFace(const IMViewFaceMinMax* a, const IMViewFaceMinMax* b,
                                              IMViewFaceMinMax& out)
{
    if (!a || !b)
        return;
    // b wins only when it is thinner by at least the tolerance, so equal walls keep a's points and
    // opposite face.
    const IMViewFaceMinMax& thinner = a->minThickness < b->minThickness + FR_KERN_RESABS ? *a : *b;
    out.minThickness = thinner.minThickness;
    std::copy(&thinner.minPoints[0][0], &thinner.minPoints[0][0] + 6, &out.minPoints[0][0]);
    out.minOppositeFace = thinner.minOppositeFace;
}

void CQELIMWallThicknessRule::RunWallThicknessCheck(QELResultSet* resultSet,
                                                    const QELIMDocument* document) const
{
    if (!resultSet || !document)
        return;
    IMViewFeatureList ribs;
    document->GetRibs(ribs);
    std::vector<MOD_FACE> ribEndFaces;
    CollectRibEndFaces(ribs, ribEndFaces);
    CheckWallThickness(*resultSet, *document, ribEndFaces);
}

void CQELIMWallThicknessRule::CheckWallThickness(QELResultSet& resultSet,
                                                 const QELIMDocument& document,
                                                 const std::vector<MOD_FACE>& ribEndFaces) const
{
    IMViewWallThickness* analysis = nullptr;
    document.GetWallThickness(analysis);
    if (!analysis)
        return;
    const double nominal = document.GetNominalWallThickness();
    // A nominal wall of 2.5 mm gives 0.75 mm, then converted to the document's unit.
    const double letteringLimit = MillimetresToDocumentUnit(kLetteringShare * nominal);

    IMViewFaceList faces;
    GetFaceList(*analysis, faces);
    // Entries without a record stay in and are skipped in the loop below. Erasing before the sort
    // also keeps dropped faces from lending their wall to a sibling.
    std::erase_if(faces,
                  [&](const auto& entry)
                  {
                      return entry.second && !IsCandidateFace(*analysis, *entry.second, ribEndFaces,
                                                              letteringLimit, nominal);
                  });
    IMViewSortedList sorted;
    analysis->ValidateAndPopulateMinMaxList(m_design.sortMode, faces, sorted);
    IMViewSiblingsMap siblings;
    analysis->GetSiblingsMap(siblings);

    // Equal thicknesses keep the order in which their faces failed.
    std::multimap<double, Failure> failures;
    for (const auto& [key, record] : sorted)
    {
        if (!record)
            continue;
        // A copy, because the sibling's wall and the unit conversion overwrite fields that the
        // analysis's record must keep.
        IMViewFaceMinMax work = *record;
        std::vector<QELEntityId> ids{QELEntityId(record->face.data())};
        if (const auto sibling = siblings.find(record->face); sibling != siblings.end())
        {
            TakeSiblingWall(faces, *record, sibling->second, work);
            ids.emplace_back(sibling->second.data());
        }
        // Converted only after the sibling step, which compares two walls still in millimetres.
        // The reference writes back into work; its points stay in millimetres, as the finding
        // expects.
        double& thickness = work.*m_design.measured;
        thickness = MillimetresToDocumentUnit(thickness);
        if (Passes(thickness))
        {
            // A passing face still makes an entry, one without a finding.
            resultSet.add(nullptr);
            continue;
        }
        // A failure can name up to four faces: the face, its sibling, the opposite face and that
        // one's sibling.
        AddFaceAndSiblingIds(work.*m_design.oppositeFace, siblings, ids);
        failures.emplace(thickness, Failure{work, std::move(ids)});
    }
    // The map's order reports the thinnest failing wall first, after the entries of all passing
    // faces.
    for (const auto& [thickness, failure] : failures)
    {
        const auto& points = failure.work.*m_design.points;
        resultSet.add(MakeFinding(failure.ids, thickness, limitValue, points[0], points[1]));
    }
}

// A wall of about zero passes under either operator; otherwise the minimum check would report 0
// against 2.0.
bool CQELIMWallThicknessRule::Passes(double thickness) const
{
    return std::abs(thickness) <= GeomTolerance ||
           CompareWithLimit(m_design.limitOperator, limitValue, thickness);
}

bool IsCandidateFace(const IMViewWallThickness& analysis, const IMViewFaceMinMax& record,
                     const std::vector<MOD_FACE>& ribEndFaces, double letteringLimit,
                     double nominal)
{
    const MOD_FACE& face = record.face;
    if (analysis.IsNonCriticalFace(face) || analysis.IsLetteredFace(face, letteringLimit) ||
        IsRibEndFace(face, ribEndFaces))
        return false;
    return analysis.IsValidArea(face, nominal);
}

// Faces are compared through MILFace, not as raw MOD_FACE handles.
bool IsRibEndFace(const MOD_FACE& face, const std::vector<MOD_FACE>& ribEndFaces)
{
    const MILFace wanted(face);
    for (const MOD_FACE& end : ribEndFaces)
        if (MILFace(end) == wanted)
            return true;
    return false;
}

// The cast skips null entries and features that are not ribs. Faces are added to whatever
// ribEndFaces already holds.
void CollectRibEndFaces(const IMViewFeatureList& ribs, std::vector<MOD_FACE>& ribEndFaces)
{
    MODENT_LIST ends;
    for (int i = 0; i < ribs.GetCount(); ++i)
        if (const auto* rib = dynamic_cast<const IMViewRib*>(ribs.GetAt(i)))
            rib->GetRibEndFaces(ends);
    for (int i = 0; i < ends.count(); ++i)
        ribEndFaces.emplace_back(ends[i]);
}

// A null face adds nothing, so a wall without an opposite face keeps the ids it has.
void AddFaceAndSiblingIds(const MOD_FACE& face, const IMViewSiblingsMap& siblings,
                          std::vector<QELEntityId>& ids)
{
    if (face.isNULL())
        return;
    ids.emplace_back(face.data());
    if (const auto sibling = siblings.find(face); sibling != siblings.end())
        ids.emplace_back(sibling->second.data());
}
