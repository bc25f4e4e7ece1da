/*
 * Runs a rule in two steps: CheckedDocument turns unusable input into an error code, and only an
 * accepted document reaches Examine.
 */
#include "CMachiningRule.h"

CMachiningRule::~CMachiningRule() = default;

LONG CMachiningRule::execute(const QELDocument*& document, QELResultSet*& resultSet) const
{
    const QELMTDocument* machining = nullptr;
    if (const LONG code = CheckedDocument(document, resultSet, machining); code != 0)
        return code;
    Examine(*machining, *resultSet);
    return 0;
}
