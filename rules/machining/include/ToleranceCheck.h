// The check of one tolerance of the tolerance rule: its width against the linear limit
// (millimetres) or the angular limit (degrees), and the finding it makes. A tolerance entity
// (the annotation that shows it) is reported at most once in a run, whichever walk meets it
// again; a finding without entity is always made.
#pragma once

#include <QELEntityId.h>

#include <unordered_set>
#include <vector>

class QELResultSet;

class ToleranceCheck
{
public:
    ToleranceCheck(double linearLimit, double angularLimit, QELResultSet& results);

    // True when the width falls short of its limit by the tolerance or more.
    bool Fails(double width, bool angular) const;
    // Makes the finding of a width that failed, unless its entity was reported already.
    void Report(const std::vector<QELEntityId>& entities, double width, bool angular);
    // Fails, then Report; true when the width failed.
    template <class EntitiesOf>
    bool CheckAndReport(double width, bool angular, EntitiesOf entitiesOf)
    {
        if (!Fails(width, angular))
            return false;
        Report(entitiesOf(), width, angular);
        return true;
    }

private:
    double LimitOf(bool angular) const { return angular ? m_angularLimit : m_linearLimit; }

    double m_linearLimit;
    double m_angularLimit;
    QELResultSet& m_results;
    // The entities reported, held so that their identities stay theirs during the run.
    std::vector<QELEntityId> m_reportedEntities;
    std::unordered_set<IUnknown*> m_reported;
};
