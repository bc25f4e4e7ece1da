// What the add-in keeps of one part document between activations: the last run's result
// sets, the units, the pane mode, the part's own copy of the rule limits and process, and
// the history of the document's states since the state was made.
#pragma once

#include "RuleParamCopy.h"

#include <memory>
#include <vector>

class QELResultSet;

// One entry of a document's history.
enum QELDocHistory_e
{
    QELDocClean = 1,
    QELDocChanged = 2,
    QELDocRunCompleted = 3,
};

struct QELDocState
{
    // The result sets of the last run on the document; shared with the result tree and the
    // engine's last-run list.
    std::vector<std::shared_ptr<QELResultSet>> results;
    int lengthUnit = 0;
    int angleUnit = 0;
    // 1 while the results shown for the document are outdated.
    int outdated = 0;
    // The last pane mode set for the document (0 start, 1 settings, 2 results, 3 outdated).
    int paneMode = 0;
    // The document's copy of the fifteen rule limits and of the three process flags.
    RuleParamCopy params;
    // QELDocHistory_e values in order of arrival.
    std::vector<int> history;
};
