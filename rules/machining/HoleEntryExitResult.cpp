#include "HoleEntryExitResult.h"

namespace
{
constexpr UINT kMessageId = 111;
}

// The text is taken as it stands: it has no placeholders.
HoleEntryExitResult::HoleEntryExitResult(const std::vector<QELEntityId>& faces)
    : CMachiningResult(faces, g_pQelRulesApp->LoadText(kMessageId))
{
}

HoleEntryExitResult::~HoleEntryExitResult() = default;
