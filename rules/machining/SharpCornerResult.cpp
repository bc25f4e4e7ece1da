#include "SharpCornerResult.h"

namespace
{
constexpr UINT kMessageId = 116;
}

// The text has no placeholders and is taken as it is.
SharpCornerResult::SharpCornerResult(const std::vector<QELEntityId>& edges)
    : CMachiningResult(edges, g_pQelRulesApp->LoadText(kMessageId))
{
}

SharpCornerResult::~SharpCornerResult() = default;
