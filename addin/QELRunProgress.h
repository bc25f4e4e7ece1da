// The progress of one check run: its progress dialog and the two callbacks through which the
// rule engine and the feature recognizer report progress and ask whether to stop.
#pragma once

#include "AfrProgressDialog.h"

#include <IFeatureRecognizerCallback.h>
#include <IRuleEngineCallback.h>

#include <memory>

class QELRunProgress;

class RuleEngineCallback : public IRuleEngineCallback
{
public:
    explicit RuleEngineCallback(QELRunProgress* progress) : m_progress(progress) {}

    void Progress(int percent) override;
    // Shows the rule's name in the "checking" text; nothing without a rule.
    void RuleStarted(const CQelRule* rule) override;
    void RuleFinished(const CQelRule* rule) override;
    // The engine object's answer: it pumps the dialog's messages.
    bool IsCancelled() override;

private:
    QELRunProgress* m_progress;
};

class FeatureRecognizerCallback : public IFeatureRecognizerCallback
{
public:
    explicit FeatureRecognizerCallback(QELRunProgress* progress) : m_progress(progress) {}

    // The first report of a run shows the "recognizing" text.
    void Progress(int percent) override;
    bool IsCancelled() override;

private:
    bool m_firstCallDone = false;
    QELRunProgress* m_progress;
};

class QELRunProgress
{
public:
    // Shows the progress dialog, made from the language module, with that owner (may be null).
    explicit QELRunProgress(HWND owner);
    // Destroys the dialog.
    ~QELRunProgress();
    QELRunProgress(const QELRunProgress&) = delete;
    QELRunProgress& operator=(const QELRunProgress&) = delete;

    void SetProgress(int percent);
    void SetStatusText(const CString& text);
    // True once the user cancelled; false without a dialog.
    bool PumpMessages();

    IRuleEngineCallback* RuleCallback() { return &m_ruleCallback; }
    IFeatureRecognizerCallback* RecognizerCallback() { return &m_recognizerCallback; }
    // Null when the language module has no progress dialog.
    AfrProgressDialog* Dialog() const { return m_dialog.get(); }

private:
    RuleEngineCallback m_ruleCallback;
    FeatureRecognizerCallback m_recognizerCallback;
    std::unique_ptr<AfrProgressDialog> m_dialog;
};
