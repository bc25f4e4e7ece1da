#include "HoleRatioResult.h"

namespace
{
constexpr UINT kMessageId = 108;
}

HoleRatioResult::Texts HoleRatioResult::TextsFor(double limit)
{
    return {g_pQelRulesApp->LoadText(kMessageId), g_pQelRulesApp->FormatNumber(limit, true)};
}

HoleRatioResult::HoleRatioResult(const std::vector<QELEntityId>& faces, double ratio,
                                 const Texts& texts)
    : CMachiningResult(
          faces,
          FormatPattern(texts.pattern, g_pQelRulesApp->FormatNumber(ratio, true), texts.limit)),
      ratio(ratio)
{
}

HoleRatioResult::~HoleRatioResult() = default;
