#include "HoleRatioResult.h"

#include <utility>

namespace
{
constexpr UINT kMessageId = 108;
}

HoleRatioResult::Texts HoleRatioResult::TextsFor(double limit)
{
    return {g_pQelRulesApp->LoadText(kMessageId), g_pQelRulesApp->FormatNumber(limit, true)};
}

HoleRatioResult::HoleRatioResult(std::vector<QELEntityId> faces, double ratio, const Texts& texts)
    : CMachiningResult(
          std::move(faces),
          FormatPattern(texts.pattern, g_pQelRulesApp->FormatNumber(ratio, true), texts.limit)),
      ratio(ratio)
{
}

HoleRatioResult::~HoleRatioResult() = default;
