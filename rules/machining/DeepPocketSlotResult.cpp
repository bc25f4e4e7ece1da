/*
 * Builds the finding of the depth ratio check: the message is formatted once, here, from the ratio
 * and the limit, and ratio keeps the measured value as a number.
 */
#include "DeepPocketSlotResult.h"

namespace
{
constexpr UINT kMessageId = 110;
}

DeepPocketSlotResult::DeepPocketSlotResult(const std::vector<QELEntityId>& faces, double ratio,
                                           double limit)
    : CMachiningResult(faces,
                       FormatMessageText(kMessageId, g_pQelRulesApp->FormatNumber(ratio, true),
                                         g_pQelRulesApp->FormatNumber(limit, true))),
      ratio(ratio)
{
}

DeepPocketSlotResult::~DeepPocketSlotResult() = default;
