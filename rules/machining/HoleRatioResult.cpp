/*
 * Carries the ratio of a failing hole and a message that findings of equal ratio share. Messages
 * puts the limit into the pattern once, then adds each new ratio on demand.
 */
#include "HoleRatioResult.h"

#include <CQelRulesApp.h>

#include <utility>

namespace
{
constexpr UINT kMessageId = 108;
}

HoleRatioResult::Messages::Messages(double limit)
    : m_pattern(g_pQelRulesApp->LoadText(kMessageId), g_pQelRulesApp->FormatNumber(limit, true))
{
}

std::shared_ptr<const CString> HoleRatioResult::Messages::For(double ratio)
{
    // Indexing adds an empty pointer for a new ratio; being a reference, the assignment below
    // fills that very entry.
    std::shared_ptr<const CString>& message = m_made[ratio];
    if (!message)
        message = std::make_shared<const CString>(
            m_pattern.With(g_pQelRulesApp->FormatNumber(ratio, true)));
    return message;
}

HoleRatioResult::HoleRatioResult(std::vector<QELEntityId> faces, double ratio,
                                 std::shared_ptr<const CString> message)
    : QELResult(std::move(faces)), ratio(ratio), m_message(std::move(message))
{
}

HoleRatioResult::~HoleRatioResult() = default;

const wchar_t* HoleRatioResult::getMessage() const
{
    // The pointer stays valid as long as this result does, since the result shares ownership of
    // the string.
    return m_message->GetString();
}
