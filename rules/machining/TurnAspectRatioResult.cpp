/*
 * Makes the finding for a failing aspect ratio: ratio and limit are written into the message on
 * construction, and the ratio is also kept as a number.
 */
#include "TurnAspectRatioResult.h"

namespace
{
constexpr UINT kMessageId = 119;
}

TurnAspectRatioResult::TurnAspectRatioResult(const std::vector<QELEntityId>& faces, double ratio,
                                             double limit)
    : CMachiningResult(faces,
                       FormatMessageText(kMessageId, g_pQelRulesApp->FormatNumber(ratio, true),
                                         g_pQelRulesApp->FormatNumber(limit, true))),
      ratio(ratio)
{
}

TurnAspectRatioResult::~TurnAspectRatioResult() = default;
