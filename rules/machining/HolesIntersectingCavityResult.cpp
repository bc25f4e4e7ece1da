#include "HolesIntersectingCavityResult.h"

namespace
{
constexpr UINT kMessageId = 113;
}

// The text is taken as it stands: it has no placeholders.
HolesIntersectingCavityResult::HolesIntersectingCavityResult(const std::vector<QELEntityId>& faces)
    : CMachiningResult(faces, g_pQelRulesApp->LoadText(kMessageId))
{
}

HolesIntersectingCavityResult::~HolesIntersectingCavityResult() = default;
