// A rule-run callback that records every call, naming rules by their names, and
// answers IsCancelled with true from a chosen call on.
#pragma once

#include "IRuleEngineCallback.h"

#include <string>
#include <vector>

class RecordingCallback : public IRuleEngineCallback
{
public:
    // cancelAtCall: the first IsCancelled call (counted from 1) that answers true; 0 never.
    explicit RecordingCallback(int cancelAtCall = 0) : m_cancelAtCall(cancelAtCall) {}

    void Progress(int percent) override;
    void RuleStarted(const CQelRule* rule) override;
    void RuleFinished(const CQelRule* rule) override;
    bool IsCancelled() override;

    // The percentages reported, in order.
    std::vector<int> percentages() const;

    std::vector<std::string> calls;

private:
    int m_cancelAtCall;
    int m_isCancelledCalls = 0;
    std::vector<int> m_percentages;
};
