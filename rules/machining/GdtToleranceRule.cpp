/*
 * Compares the tolerances of a part with a linear and an angular limit, held in millimetres and
 * degrees. The limits come from updateRule or SetValue and must be in place before execute, which
 * reads them as they stand. It hands them with the result set to a single ToleranceCheck, and the
 * walks over dimensions, frames and scheme tolerances share that check.
 */
#include "GdtToleranceRule.h"

#include "ToleranceCheck.h"
#include "ToleranceWalks.h"

#include <CQelRulesApp.h>
#include <CUnitConvertor.h>
#include <QELMTDocument.h>
#include <RuleParameters.h>

namespace
{
constexpr UINT kNameId = 25;
constexpr LONG kLinearParameter = 26;
constexpr LONG kAngularParameter = 28;
constexpr double kDefaultLinear = 0.25;
constexpr double kDefaultAngular = 1.0;
constexpr int kLengthKind = 1;
constexpr int kAngleKind = 2;
constexpr LONG kMillimetres = 0;
constexpr LONG kDegrees = 0;

} // namespace

GdtToleranceRule::GdtToleranceRule(QELRuleType_e ruleType)
    : CMachiningRuleBase(ruleType, kNameId, L"generictolerancerule.html")
{
}

GdtToleranceRule::~GdtToleranceRule() = default;

void GdtToleranceRule::initializeParamStorage()
{
    // updateRule and SetValue look the parameters up by these same two ids, and return early when
    // one is not found.
    ReplaceDoubleParameters(
        *this, {{kLinearParameter, QelOp_AtLeast}, {kAngularParameter, QelOp_AtLeast}});
}

void GdtToleranceRule::updateRule(LONG lengthUnit, LONG angleUnit)
{
    CMachiningRuleBase::updateRule(lengthUnit, angleUnit);
    CQelParameter<double>* linear = GetDoubleItem(kLinearParameter);
    if (!linear)
        return;
    SetFirstValue(*linear, kDefaultLinear);
    CQelParameter<double>* angular = GetDoubleItem(kAngularParameter);
    // This return comes before either limit is assigned, so a missing angular parameter leaves
    // both limits as they were.
    if (!angular)
        return;
    SetFirstValue(*angular, kDefaultAngular);
    // A limit changes only when its parameter holds exactly one value; otherwise the earlier limit
    // stays. In inches, a linear value of 0.01 becomes 0.254 mm.
    if (linear->m_values.GetSize() == 1)
        linearLimit = CUnitConvertor().ConversionFromOneUnitToAnother(
            linear->m_values[0], kLengthKind, lengthUnit, kMillimetres);
    if (angular->m_values.GetSize() == 1)
        angularLimit = angular->m_values[0];
}

void GdtToleranceRule::SetValue(double linear, double angular, LONG lengthUnit, LONG angleUnit)
{
    CQelParameter<double>* linearParameter = GetDoubleItem(kLinearParameter);
    if (!linearParameter)
        return;
    const CUnitConvertor convertor;
    // The linear limit is assigned before the angular parameter is looked up, so it takes effect
    // even when that lookup fails.
    linearLimit =
        convertor.ConversionFromOneUnitToAnother(linear, kLengthKind, lengthUnit, kMillimetres);
    SetFirstValue(*linearParameter, linearLimit);
    CQelParameter<double>* angularParameter = GetDoubleItem(kAngularParameter);
    if (!angularParameter)
        return;
    angularLimit =
        convertor.ConversionFromOneUnitToAnother(angular, kAngleKind, angleUnit, kDegrees);
    SetFirstValue(*angularParameter, angularLimit);
}

LONG GdtToleranceRule::execute(const QELDocument*& document, QELResultSet*& resultSet) const
{
    const QELMTDocument* machining = nullptr;
    // A code other than 0 goes back to the caller unchanged. A code of 0 has to mean that
    // machining is set, because it is dereferenced next.
    if (const LONG code = CheckedDocument(document, resultSet, machining); code != 0)
        return code;
    const CComPtr<IModelDoc2> part = machining->getVODoc();
    if (!part)
        return -1;
    CComPtr<IVoMarkup> markup;
    if (FAILED(part->GetMarkup(&markup)) || !markup)
        return -1;

    ToleranceCheck check(linearLimit, angularLimit, *resultSet);
    WalkDimensions(part, check);
    // This walk alone is given the length unit, as it reads its values from displayed text.
    WalkFrames(markup, g_pQelRulesApp->lengthUnit, check);

    // The dimension and frame walks have already run by now, so a return of -1 from here on means
    // that the scheme tolerances were not walked, not that nothing was examined.
    CComQIPtr<IVoSchemeAccess> access(markup);
    if (!access)
        return -1;
    CComPtr<IVoSchemeLinker> linker;
    if (FAILED(access->GetLinker(&linker)) || !linker)
        return -1;
    CComPtr<IUnknown> data;
    if (FAILED(linker->GetSchemeData(&data)) || !data)
        return -1;
    CComQIPtr<IVoSchemePart> scheme(data);
    if (!scheme)
        return -1;
    CComPtr<IVoSchemeList> tolerances;
    scheme->GetTolerances(&tolerances);
    WalkScheme(tolerances, linker, check);
    return 0;
}
