// Hears the result pane control's events through its own IDispatch and hands each to the
// engine or the result client. While a run is busy, most events are held off.
#pragma once

#include <afxdisp.h>

class QELEngine;
class QELResultClient;

class CQELResultEventSink : public CCmdTarget
{
public:
    // Connects to the source's connection point for the event interface, without a
    // reference of the connection on the sink.
    CQELResultEventSink(QELResultClient* client, IUnknown* eventSource, REFIID eventInterface);
    ~CQELResultEventSink() override;

    // Disconnects from the source and lets go of the creator's reference: the sink goes
    // once whoever is calling it has returned.
    void Disconnect();

    bool IsBusy() const { return m_busy != 0; }
    // Set for the whole of a check run: the events a run must not see are held off.
    void SetBusy(bool busy) { m_busy = busy ? 1 : 0; }

    QELEngine* m_engine = nullptr;

protected:
    // The sink answers the event interface with its IDispatch.
    IUnknown* GetInterface(REFIID iid) override;

    // The Run button: the check run of the active part, with the pane's other events held
    // off until it ends.
    void OnRun();
    void OnBuildRules();
    void OnClose();
    void OnHelp();
    void OnDeltaChange(LONG id, BOOL increase);
    void OnDisplayTooltip(LONGLONG item);
    void OnRemoveTooltip();
    void OnKillFocus(LONG id);
    void OnRadioButtonClick(LONG id);
    // The control fires the id as a 32-bit integer; the dispatch layer widens it.
    void OnDisplayTooltip2(LONGLONG id, BOOL settings);
    void OnReset();
    void OnTreeSelectChange(LONGLONG item);
    void OnZoomSelection(LONGLONG item);
    void OnClickedLinkLogo();
    void OnEdit();
    void BeforeRMBMenuDisplay(LONGLONG item, VARIANT_BOOL* noMenu, VARIANT_BOOL* showMenu,
                              VARIANT_BOOL* greyZoom);
    void OnRemoveTooltipIrrespectiveOfSelection();
    void OnOpenStelvik();

    DECLARE_DISPATCH_MAP()

private:
    BYTE m_busy = 0;
    IUnknown* m_eventSource = nullptr;
    IID m_eventInterface{};
    DWORD m_cookie = 0;
    QELResultClient* m_resultClient = nullptr;
};
