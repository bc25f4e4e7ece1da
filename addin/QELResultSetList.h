// The result sets of one check run, in the run's order. A set is referred to at once by the
// engine's last-run list, every part's saved state, the result tree's items and the finding
// on display; shared ownership keeps it and its findings alive while any of them holds it.
#pragma once

#include <QELResultSet.h>

#include <memory>
#include <vector>

using QELResultSetList = std::vector<std::shared_ptr<QELResultSet>>;
