// The progress and cancel callbacks of a check run. They show the status texts of the
// add-in's progress dialog as lines on a stream, when the run has one.
#pragma once

#include "LanguageModule.h"

#include <IFeatureRecognizerCallback.h>
#include <IRuleEngineCallback.h>

#include <functional>
#include <ostream>

namespace qelvane::hostcheck
{
// Asked between the steps of a run; true once the user wants the run stopped.
using CancelQuery = std::function<bool()>;

class RuleEngineCallback : public IRuleEngineCallback
{
public:
    // statusOut: where the status texts go; null for none.
    RuleEngineCallback(std::ostream* statusOut, const LanguageModule& texts,
                       CancelQuery cancelRequested);

    void Progress(int percent) override;
    // Shows the language module's "checking" text with the rule's name.
    void RuleStarted(const CQelRule* rule) override;
    void RuleFinished(const CQelRule* rule) override;
    bool IsCancelled() override;

private:
    std::ostream* m_statusOut;
    const LanguageModule& m_texts;
    CancelQuery m_cancelRequested;
};

class FeatureRecognizerCallback : public IFeatureRecognizerCallback
{
public:
    FeatureRecognizerCallback(std::ostream* statusOut, const LanguageModule& texts,
                              CancelQuery cancelRequested);

    // The first call of a run shows the language module's "recognizing" text.
    void Progress(int percent) override;
    // Once true, true for the rest of the run.
    bool IsCancelled() override;

private:
    std::ostream* m_statusOut;
    const LanguageModule& m_texts;
    CancelQuery m_cancelRequested;
    bool m_started = false;
    bool m_cancelled = false;
};
} // namespace qelvane::hostcheck
