#pragma once

#include <cstddef>

class CQelRule;
class IRuleEngineCallback;

// Reports the progress of one rule run to the caller's callback (which may be null):
// 0 at the start, the share of rules started at each rule start, 100 at the end. The end
// is also reported when the run leaves by an exception.
class ProgressHandler
{
public:
    ProgressHandler(IRuleEngineCallback* callback, std::size_t ruleCount);
    ~ProgressHandler();

    ProgressHandler(const ProgressHandler&) = delete;
    ProgressHandler& operator=(const ProgressHandler&) = delete;

    bool IsCancelled();
    // Ends the current rule and starts the next one.
    void RuleStarting(const CQelRule* rule);
    void Finish();

private:
    IRuleEngineCallback* m_callback;
    std::size_t m_started = 0;
    double m_step;
    const CQelRule* m_current = nullptr;
    bool m_finished = false;
};
