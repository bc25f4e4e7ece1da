/*
 * Judges a width against a linear or an angular limit and turns a failure into a finding. Report
 * does not test the width itself, so Fails has to be asked first; it stops without a finding at an
 * entity reported before.
 */
#include "ToleranceCheck.h"

#include "GdtToleranceResult.h"

#include <CompareWithLimit.h>
#include <QELResultSet.h>
#include <QelParamTypes.h>

ToleranceCheck::ToleranceCheck(double linearLimit, double angularLimit, QELResultSet& results)
    : m_linearLimit(linearLimit), m_angularLimit(angularLimit), m_results(results)
{
}

bool ToleranceCheck::Fails(double width, bool angular) const
{
    return !CompareWithLimit(QelOp_AtLeast, LimitOf(angular), width);
}

void ToleranceCheck::Report(const std::vector<QELEntityId>& entities, double width, bool angular)
{
    for (const QELEntityId& entity : entities)
    {
        if (!m_reported.insert(entity.getEntity().p).second)
            return;
        m_reportedEntities.push_back(entity);
    }
    m_results.add(new GdtToleranceResult(entities, width, LimitOf(angular), angular ? 1 : 0));
}
