// The printed result of a check: per rule that ran its name, failed and examined counts
// and each finding's message with the host ids of its entities; then a summary line.
#pragma once

#include <QELResultSet.h>

#include <memory>
#include <ostream>
#include <vector>

namespace qelvane::hostcheck
{
void WriteReport(std::ostream& out, const std::vector<std::unique_ptr<QELResultSet>>& sets);
} // namespace qelvane::hostcheck
