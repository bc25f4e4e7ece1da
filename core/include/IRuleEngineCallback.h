#pragma once

#include "TanvossApi.h"

class CQelRule;

// Progress and cancellation of a rule run, implemented by the caller of RuleEngine::execute.
class TANVOSS_API IRuleEngineCallback
{
public:
    IRuleEngineCallback();
    IRuleEngineCallback(const IRuleEngineCallback& other);
    IRuleEngineCallback(IRuleEngineCallback&& other) noexcept;
    IRuleEngineCallback& operator=(const IRuleEngineCallback& other);
    IRuleEngineCallback& operator=(IRuleEngineCallback&& other) noexcept;

    // Overall progress of the run, 0 to 100.
    virtual void Progress(int percent) = 0;
    virtual void RuleStarted(const CQelRule* rule) = 0;
    // The rule that started last has ended.
    virtual void RuleFinished(const CQelRule* rule) = 0;
    // Asked before each rule; true stops the run.
    virtual bool IsCancelled() = 0;

protected:
    // Never deleted through the interface.
    ~IRuleEngineCallback() = default;
};
