#include "HoleRatioResult.h"

#include <utility>

namespace
{
constexpr UINT kMessageId = 108;
}

MessagePattern HoleRatioResult::MessageFor(double limit)
{
    return MessagePattern(g_pQelRulesApp->LoadText(kMessageId),
                          g_pQelRulesApp->FormatNumber(limit, true));
}

HoleRatioResult::HoleRatioResult(std::vector<QELEntityId> faces, double ratio,
                                 const MessagePattern& message)
    : CMachiningResult(std::move(faces), message.With(g_pQelRulesApp->FormatNumber(ratio, true))),
      ratio(ratio)
{
}

HoleRatioResult::~HoleRatioResult() = default;
