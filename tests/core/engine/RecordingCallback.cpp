#include "RecordingCallback.h"

#include "CQelRule.h"

namespace
{
std::string NameOf(const CQelRule* rule)
{
    std::string name;
    for (int i = 0; i < rule->m_name.GetLength(); ++i)
        name += static_cast<char>(rule->m_name[i]);
    return name;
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
    return m_cancelAtCall != 0 && m_isCancelledCalls >= m_cancelAtCall;
}

std::vector<int> RecordingCallback::percentages() const
{
    return m_percentages;
}
