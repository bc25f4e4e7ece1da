/*
 * Turns the progress calls of the rule engine and the recognizer into status lines on an optional
 * stream, and answers their cancel questions through the caller's query. Both classes keep the
 * stream pointer and a reference to the language module, so these must outlive the callbacks.
 */
#include "RunCallbacks.h"

#include <win32/utf8.h>

#include <CQelRule.h>

namespace qelvane::hostcheck
{
namespace
{
constexpr UINT kCheckingRuleText = 178; // formatted with the rule's name
constexpr UINT kRecognizingText = 42;

// A status text that the language module lacks shows nothing.
void ShowStatus(std::ostream* out, const CString& status)
{
    if (out != nullptr && !status.IsEmpty())
        *out << win32::toUtf8(status.GetString()) << '\n';
}
} // namespace

RuleEngineCallback::RuleEngineCallback(std::ostream* statusOut, const LanguageModule& texts,
                                       CancelQuery cancelRequested)
    : m_statusOut(statusOut), m_texts(texts), m_cancelRequested(std::move(cancelRequested))
{
}

void RuleEngineCallback::Progress(int) {}

void RuleEngineCallback::RuleStarted(const CQelRule* rule)
{
    // Tested first, so a run without a stream formats nothing and a null rule is not read.
    if (m_statusOut == nullptr || rule == nullptr || rule->m_name.IsEmpty())
        return;
    CString status;
    status.Format(m_texts.Text(kCheckingRuleText), rule->m_name.GetString());
    ShowStatus(m_statusOut, status);
}

void RuleEngineCallback::RuleFinished(const CQelRule*) {}

bool RuleEngineCallback::IsCancelled()
{
    // The query must hold a callable, as calling an empty std::function throws.
    return m_cancelRequested();
}

FeatureRecognizerCallback::FeatureRecognizerCallback(std::ostream* statusOut,
                                                     const LanguageModule& texts,
                                                     CancelQuery cancelRequested)
    : m_statusOut(statusOut), m_texts(texts), m_cancelRequested(std::move(cancelRequested))
{
}

void FeatureRecognizerCallback::Progress(int)
{
    if (!m_started)
        ShowStatus(m_statusOut, m_texts.Text(kRecognizingText));
    // Set even when no text was shown, so later calls skip the lookup.
    m_started = true;
}

bool FeatureRecognizerCallback::IsCancelled()
{
    // After the first true the short circuit stops asking the query.
    m_cancelled = m_cancelled || m_cancelRequested();
    return m_cancelled;
}
} // namespace qelvane::hostcheck
