/*
 * Reports bends whose inner radius measure fails an absolute limit, not one relative to the sheet
 * thickness. Examine gathers the features of every type in kBendTypes, reads each radius through
 * BendRadius and adds a finding for a failure. Radii and limit are compared in metres; ToRuleUnit
 * brings a value into that unit and the finding converts back for display.
 */
#include "CQELSMMinBendRadiusRule.h"

#include "CQELSMMinBendRadiusResult.h"
#include "SheetMetalLimits.h"

#include <CUnitConvertor.h>
#include <QELResultSet.h>
#include <QELSMDocument.h>
#include <SMFRBend.h>
#include <SMFREdgeFlange.h>

#include <array>

namespace
{
constexpr UINT kNameId = 76;
constexpr CQELSMLimitRule::Limit kLimit = {35, QelOp_AtLeast, 5.0};
constexpr int kLengthKind = 1;
constexpr LONG kMetres = 2;
// A document of another process is refused with this code, unlike the other rules' -4.
constexpr LONG kOtherProcess = -1;

// A type added here also needs a branch in BendRadius, or its radius reads as 0 and Examine skips
// it.
constexpr std::array kBendTypes = {SMFR_CYLINDRICAL_BEND, SMFR_CONICAL_BEND, SMFR_EDGE_FLANGE,
                                   SMFR_OPEN_HEM,         SMFR_CLOSED_HEM,   SMFR_ROLL_HEM,
                                   SMFR_TEAR_DROP_HEM};

// The first face of the side, if any, as an id.
void AppendFirstFace(const std::vector<IFace*>& faces, std::vector<QELEntityId>& ids)
{
    for (IFace* face : faces)
    {
        // Null faces are stepped over, so a side contributes its first usable face or nothing.
        if (face)
        {
            ids.emplace_back(face);
            return;
        }
    }
}

// At most two faces: the first top face, then the first bottom face.
std::vector<QELEntityId> CollectBendFaceIds(const SMFRFeature* bend)
{
    std::vector<QELEntityId> ids;
    if (!bend)
        return ids;
    std::vector<IFace*> top;
    QELSMDocument::GetTopFeatureFaces(bend, top);
    AppendFirstFace(top, ids);
    std::vector<IFace*> bottom;
    QELSMDocument::GetBottomFeatureFaces(bend, bottom);
    AppendFirstFace(bottom, ids);
    return ids;
}
} // namespace

CQELSMMinBendRadiusRule::CQELSMMinBendRadiusRule(QELRuleType_e ruleType)
    : CQELSMLimitRule(ruleType, kNameId, L"MinimumBendRadiusrule.html", kLimit, kOtherProcess)
{
}

CQELSMMinBendRadiusRule::~CQELSMMinBendRadiusRule() = default;

// Returns 0 for a null feature, an unhandled type or a failed cast, which Examine takes as "no
// radius to judge".
double CQELSMMinBendRadiusRule::BendRadius(const SMFRFeature* feature)
{
    if (!feature)
        return 0.0;
    if (feature->IsATypeOf(SMFR_CYLINDRICAL_BEND))
        if (const auto* bend = dynamic_cast<const SMFRCylindricalBend*>(feature))
            return bend->GetBendRadius();
    // The radius of a conical bend varies along it; the minor one is the tightest and decides the
    // check.
    if (feature->IsATypeOf(SMFR_CONICAL_BEND))
        if (const auto* bend = dynamic_cast<const SMFRConicalBend*>(feature))
            return bend->GetMinorBendRadius();
    // Edge flanges and the four hem types are all read through the edge flange class.
    for (const SMFRFeatureType flangeType :
         {SMFR_EDGE_FLANGE, SMFR_OPEN_HEM, SMFR_CLOSED_HEM, SMFR_ROLL_HEM, SMFR_TEAR_DROP_HEM})
        if (feature->IsATypeOf(flangeType))
            if (const auto* flange = dynamic_cast<const SMFREdgeFlange*>(feature))
                return flange->GetBendRadius();
    return 0.0;
}

void CQELSMMinBendRadiusRule::Examine(const QELSMDocument& document, QELResultSet& results) const
{
    std::vector<const SMFRFeature*> bends;
    for (const SMFRFeatureType type : kBendTypes)
        document.GetFeatures(type, bends);
    for (const SMFRFeature* bend : bends)
    {
        if (!bend)
            continue;
        const double radius = BendRadius(bend);
        // Unlike the ratio rules, a passing bend adds no null entry, so the result set receives
        // failures only.
        if (IsNearZero(radius) || PassesLimit(radius))
            continue;
        results.add(new CQELSMMinBendRadiusResult(CollectBendFaceIds(bend), radius, limitValue));
    }
}

// A value of 5 given in millimetres becomes 0.005.
double CQELSMMinBendRadiusRule::ToRuleUnit(double value, LONG lengthUnit) const
{
    return CUnitConvertor().ConversionFromOneUnitToAnother(value, kLengthKind, lengthUnit, kMetres);
}
