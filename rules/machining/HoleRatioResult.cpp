#include "HoleRatioResult.h"

namespace
{
constexpr UINT kMessageId = 108;
}

HoleRatioResult::HoleRatioResult(const std::vector<QELEntityId>& faces, double ratio, double limit)
    : CMachiningResult(faces,
                       FormatMessageText(kMessageId, g_pQelRulesApp->FormatNumber(ratio, true),
                                         g_pQelRulesApp->FormatNumber(limit, true))),
      ratio(ratio)
{
}

HoleRatioResult::~HoleRatioResult() = default;
