#pragma once

#include "TanvossApi.h"

#include <vector>

class CQelRule;
class QELResult;

// The findings of one rule in one run (or a group node of the add-in's result tree).
// Owns its findings; passed around by pointer only.
class TANVOSS_API QELResultSet
{
public:
    explicit QELResultSet(const CQelRule* rule);
    explicit QELResultSet(bool group = false);
    ~QELResultSet();

    QELResultSet(const QELResultSet&) = delete;
    QELResultSet& operator=(const QELResultSet&) = delete;

    // Counts one examined entry; a non-null finding is kept and owned by the set.
    void add(QELResult* result);

    int getNumResults() const;
    int getNumRuns() const;
    QELResult* getResult(int index) const;
    const CQelRule* getRule() const;
    bool isGroup() const;
    void SetNumRuns(int runs);

private:
    bool m_group;
    std::vector<QELResult*> m_results;
    const CQelRule* m_rule;
    int m_runs;
};
