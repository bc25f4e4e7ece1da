// The modeless dialog a check run shows while it works: a progress bar, a status text and a
// button that cancels the run. Its pump dispatches the thread's waiting messages, so the
// host and the pane stay painted and usable without a second thread.
#pragma once

#include <afxwin.h>

class AfrProgressDialog : public CDialog
{
public:
    static constexpr UINT kTemplateId = 4511;
    static constexpr int kProgressBarId = 4512;
    static constexpr int kStatusTextId = 4513;

    // Creates the dialog from the current resource module, shows it and paints it at once.
    // The owner may be null.
    explicit AfrProgressDialog(CWnd* owner);
    ~AfrProgressDialog() override;
    AfrProgressDialog(const AfrProgressDialog&) = delete;
    AfrProgressDialog& operator=(const AfrProgressDialog&) = delete;

    // Dispatches what waits for the dialog and every waiting paint; true once cancelled.
    bool PumpMessages();
    // Passed to the bar unchanged; the bar keeps it in its range.
    void SetProgress(int percent);
    void SetStatusText(const CString& text);
    bool IsCancelled() const { return m_cancelled; }

protected:
    BOOL OnInitDialog() override;
    // The button and Enter.
    void OnOK() override;
    // Escape, and the close box by way of the dialog manager.
    void OnCancel() override;
    afx_msg void OnClose();

    DECLARE_MESSAGE_MAP()

private:
    void RedrawNow();

    bool m_cancelled = false;
};
