/*
 * Passes the reports of the rule engine and the feature recognizer on to one progress dialog. Both
 * callbacks keep a plain pointer to the QELRunProgress that holds them, so they must not be used
 * after it is gone. Without a dialog the reports are dropped. Whether to stop is asked of the
 * module's engine object, not of the dialog directly.
 */
#include "QELRunProgress.h"

#include "CLangResourceScope.h"
#include "LoadText.h"
#include "QELEngine.h"

#include <CQelRule.h>

namespace
{
constexpr UINT kCheckingRuleText = 178; // formatted with the rule's name
constexpr UINT kRecognizingText = 42;

bool EngineCancelled()
{
    // Without an engine object the answer is "not cancelled".
    QELEngine* engine = QELEngine::ModuleEngine();
    return engine != nullptr && engine->IsCheckCancelled();
}
} // namespace

void RuleEngineCallback::Progress(int percent)
{
    m_progress->SetProgress(percent);
}

void RuleEngineCallback::RuleStarted(const CQelRule* rule)
{
    if (rule == nullptr)
        return;
    CString status;
    status.Format(LoadLanguageText(kCheckingRuleText), rule->m_name.GetString());
    m_progress->SetStatusText(status);
}

void RuleEngineCallback::RuleFinished(const CQelRule*)
{
    m_progress->SetStatusText(CString());
}

bool RuleEngineCallback::IsCancelled()
{
    return EngineCancelled();
}

void FeatureRecognizerCallback::Progress(int percent)
{
    // The callback object serves one run, so the text is set once, however many bodies are
    // recognized.
    if (!m_firstCallDone)
    {
        m_progress->SetStatusText(LoadLanguageText(kRecognizingText));
        m_firstCallDone = true;
    }
    m_progress->SetProgress(percent);
}

bool FeatureRecognizerCallback::IsCancelled()
{
    return EngineCancelled();
}

QELRunProgress::QELRunProgress(HWND owner) : m_ruleCallback(this), m_recognizerCallback(this)
{
    const CLangResourceScope scope;
    auto dialog = std::make_unique<AfrProgressDialog>(CWnd::FromHandle(owner));
    // A dialog without a window is dropped here, so the other methods need only test the pointer.
    if (dialog->GetSafeHwnd() != nullptr)
        m_dialog = std::move(dialog);
}

QELRunProgress::~QELRunProgress() = default;

void QELRunProgress::SetProgress(int percent)
{
    if (m_dialog)
        m_dialog->SetProgress(percent);
}

void QELRunProgress::SetStatusText(const CString& text)
{
    if (m_dialog)
        m_dialog->SetStatusText(text);
}

bool QELRunProgress::PumpMessages()
{
    return m_dialog ? m_dialog->PumpMessages() : false;
}
