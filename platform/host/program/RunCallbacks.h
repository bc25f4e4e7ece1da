// The progress and cancel callbacks of a check run. Progress prints nothing unless the
// run is verbose; then each rule start is announced on the given stream.
#pragma once

#include <IFeatureRecognizerCallback.h>
#include <IRuleEngineCallback.h>

#include <ostream>

namespace qelvane::host
{
class RuleEngineCallback : public IRuleEngineCallback
{
public:
    explicit RuleEngineCallback(std::ostream* verboseOut);

    void Progress(int percent) override;
    void RuleStarted(const CQelRule* rule) override;
    void RuleFinished(const CQelRule* rule) override;
    bool IsCancelled() override;

private:
    std::ostream* m_verboseOut;
};

class FeatureRecognizerCallback : public IFeatureRecognizerCallback
{
public:
    explicit FeatureRecognizerCallback(std::ostream* verboseOut);

    void Progress(int percent) override;
    // Once true, true for the rest of the run.
    bool IsCancelled() override;

private:
    std::ostream* m_verboseOut;
    bool m_started = false;
    bool m_cancelled = false;
};
} // namespace qelvane::host
