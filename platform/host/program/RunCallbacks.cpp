/*
 * Connects a check run to the verbose stream and to the cancel request. A null stream means
 * silence.
 */
#include "RunCallbacks.h"

#include "CancelRequest.h"
#include <win32/utf8.h>

#include <CQelRule.h>

namespace qelvane::host
{
RuleEngineCallback::RuleEngineCallback(std::ostream* verboseOut) : m_verboseOut(verboseOut) {}

void RuleEngineCallback::Progress(int) {}

void RuleEngineCallback::RuleStarted(const CQelRule* rule)
{
    // The engine may pass no rule, and then nothing is printed.
    if (m_verboseOut != nullptr && rule != nullptr)
        *m_verboseOut << "Running rule: " << win32::toUtf8(rule->m_name.GetString()) << '\n';
}

void RuleEngineCallback::RuleFinished(const CQelRule*) {}

bool RuleEngineCallback::IsCancelled()
{
    // Asks anew on each call, unlike the recognizer's callback, which remembers a cancel.
    return CancelRequested();
}

FeatureRecognizerCallback::FeatureRecognizerCallback(std::ostream* verboseOut)
    : m_verboseOut(verboseOut)
{
}

void FeatureRecognizerCallback::Progress(int)
{
    // Printed on the first progress call only, since m_started is set whether or not there is a
    // stream.
    if (m_verboseOut != nullptr && !m_started)
        *m_verboseOut << "Recognising features\n";
    m_started = true;
}

bool FeatureRecognizerCallback::IsCancelled()
{
    // Once m_cancelled is set, CancelRequested is not asked again.
    m_cancelled = m_cancelled || CancelRequested();
    return m_cancelled;
}
} // namespace qelvane::host
