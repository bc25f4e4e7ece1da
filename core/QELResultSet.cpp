/*
 * Collects the results of one rule, or of a group that has no rule, and deletes them with itself.
 * Runs are counted apart from results.
 */
#include "QELResultSet.h"

#include "QELResult.h"

QELResultSet::QELResultSet(const CQelRule* rule) : m_group(false), m_rule(rule), m_runs(0) {}

QELResultSet::QELResultSet(bool group) : m_group(group), m_rule(nullptr), m_runs(0) {}

QELResultSet::~QELResultSet()
{
    for (QELResult* result : m_results)
        delete result;
    m_results.clear();
}

void QELResultSet::add(QELResult* result)
{
    // A null counts as a run without a result: adding null and then one result gives two runs and
    // one result.
    ++m_runs;
    if (result)
        m_results.push_back(result);
}

int QELResultSet::getNumResults() const
{
    return static_cast<int>(m_results.size());
}

int QELResultSet::getNumRuns() const
{
    return m_runs;
}

QELResult* QELResultSet::getResult(int index) const
{
    return m_results[index];
}

const CQelRule* QELResultSet::getRule() const
{
    return m_rule;
}

bool QELResultSet::isGroup() const
{
    return m_group;
}

void QELResultSet::SetNumRuns(int runs)
{
    m_runs = runs;
}
