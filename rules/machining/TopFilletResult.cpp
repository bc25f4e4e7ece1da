#include "TopFilletResult.h"

namespace
{
constexpr UINT kMessageId = 118;
}

// The text has no placeholders and is taken as it is.
TopFilletResult::TopFilletResult(const std::vector<QELEntityId>& faces)
    : CMachiningResult(faces, g_pQelRulesApp->LoadText(kMessageId))
{
}

TopFilletResult::~TopFilletResult() = default;
