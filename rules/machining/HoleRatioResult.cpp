#include "HoleRatioResult.h"

namespace
{
constexpr UINT MessageId = 108;
}

HoleRatioResult::HoleRatioResult(const std::vector<QELEntityId>& faces, double ratio, double limit)
    : CMachiningResult(faces,
                       FormatMessageText(MessageId, g_pQelRulesApp->FormatNumber(ratio, true),
                                         g_pQelRulesApp->FormatNumber(limit, true))),
      ratio(ratio)
{
}

HoleRatioResult::~HoleRatioResult() = default;
