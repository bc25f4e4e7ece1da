/*
 * Builds the finding for a hole that wraps too little of a circle: the message takes the measured
 * percentage first and the limit second, and the result also keeps the percentage.
 */
#include "PartialHoleOnBoundaryResult.h"

namespace
{
constexpr UINT kMessageId = 115;
}

PartialHoleOnBoundaryResult::PartialHoleOnBoundaryResult(const std::vector<QELEntityId>& faces,
                                                         double percent, double limit)
    : CMachiningResult(faces,
                       FormatMessageText(kMessageId, g_pQelRulesApp->FormatNumber(percent, true),
                                         g_pQelRulesApp->FormatNumber(limit, true))),
      measuredPercent(percent)
{
}

PartialHoleOnBoundaryResult::~PartialHoleOnBoundaryResult() = default;
