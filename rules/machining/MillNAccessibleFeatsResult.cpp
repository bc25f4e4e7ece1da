#include "MillNAccessibleFeatsResult.h"

namespace
{
constexpr UINT kMessageId = 114;
}

// The text has no placeholders and is taken as it is.
MillNAccessibleFeatsResult::MillNAccessibleFeatsResult(const std::vector<QELEntityId>& faces)
    : CMachiningResult(faces, g_pQelRulesApp->LoadText(kMessageId))
{
}

MillNAccessibleFeatsResult::~MillNAccessibleFeatsResult() = default;
