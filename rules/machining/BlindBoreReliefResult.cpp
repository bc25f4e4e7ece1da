/*
 * Builds the finding of a blind bore's relief: the message is formatted once, here, from the
 * relief and the limit, and relief keeps the measured value as a number.
 */
#include "BlindBoreReliefResult.h"

namespace
{
constexpr UINT kMessageId = 109;
}

BlindBoreReliefResult::BlindBoreReliefResult(const std::vector<QELEntityId>& faces, double relief,
                                             double limit)
    : CMachiningResult(faces,
                       FormatMessageText(kMessageId, g_pQelRulesApp->FormatNumber(relief, true),
                                         g_pQelRulesApp->FormatNumber(limit, true))),
      relief(relief)
{
}

BlindBoreReliefResult::~BlindBoreReliefResult() = default;
