#include "HoleBottomResult.h"

namespace
{
constexpr UINT kMessageId = 112;
}

// The text is taken as it stands: it has no placeholders.
HoleBottomResult::HoleBottomResult(const std::vector<QELEntityId>& faces)
    : CMachiningResult(faces, g_pQelRulesApp->LoadText(kMessageId))
{
}

HoleBottomResult::~HoleBottomResult() = default;
