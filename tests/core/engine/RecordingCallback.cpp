/*
 * Turns each callback call into a line of text in one shared list, so a test can check the order
 * of calls across all kinds.
 */
#include "RecordingCallback.h"

#include "CQelRule.h"

#include <win32/utf8.h>

namespace
{
std::string NameOf(const CQelRule* rule)
{
    return win32::toUtf8(rule->m_name.GetString());
}
} // namespace

void RecordingCallback::Progress(int percent)
{
    calls.push_back("Progress " + std::to_string(percent));
    m_percentages.push_back(percent);
}

void RecordingCallback::RuleStarted(const CQelRule* rule)
{
    calls.push_back("RuleStarted " + NameOf(rule));
}

void RecordingCallback::RuleFinished(const CQelRule* rule)
{
    calls.push_back("RuleFinished " + NameOf(rule));
}

bool RecordingCallback::IsCancelled()
{
    calls.emplace_back("IsCancelled");
    ++m_isCancelledCalls;
    // The counter is raised first, so with m_cancelAtCall at 2 the second call already answers
    // true.
    return m_cancelAtCall != 0 && m_isCancelledCalls >= m_cancelAtCall;
}

std::vector<int> RecordingCallback::percentages() const
{
    return m_percentages;
}
