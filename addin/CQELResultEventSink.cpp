/*
 * Turns the pane's events into calls on the engine or the result client. The constructor connects
 * the sink; m_engine is assigned from outside, so handlers check it before use. OnRun() raises
 * m_busy around the check, and handlers that test IsBusy() drop events arriving meanwhile through
 * a nested message loop. Disconnect() ends the connection and clears both pointers, which turns a
 * late event into a no-op.
 */
#include "CQELResultEventSink.h"

#include "CActiveDocGuard.h"
#include "QELEngine.h"
#include "QELResultClient.h"

#include <mfc/OleAutomation.h>

namespace
{
// The pane's Run button, whose help pop-up explains why a busy part is not checked.
constexpr int kRunButtonId = 204;
} // namespace

// Events are matched by id, so the order of entries is free. The VTS list must agree with the
// handler's parameters, because MFC unpacks the arguments by it: VTS_I8 for LONGLONG, VTS_BOOL for
// BOOL, VTS_PBOOL for VARIANT_BOOL*.
BEGIN_DISPATCH_MAP(CQELResultEventSink, CCmdTarget)
DISP_FUNCTION_ID(CQELResultEventSink, "OnRun", 2, OnRun, VT_EMPTY, VTS_NONE)
DISP_FUNCTION_ID(CQELResultEventSink, "OnBuildRules", 4, OnBuildRules, VT_EMPTY, VTS_NONE)
DISP_FUNCTION_ID(CQELResultEventSink, "OnClose", 6, OnClose, VT_EMPTY, VTS_NONE)
DISP_FUNCTION_ID(CQELResultEventSink, "OnHelp", 9, OnHelp, VT_EMPTY, VTS_NONE)
DISP_FUNCTION_ID(CQELResultEventSink, "OnDeltaChange", 10, OnDeltaChange, VT_EMPTY, VTS_I4 VTS_BOOL)
DISP_FUNCTION_ID(CQELResultEventSink, "OnDisplayTooltip", 11, OnDisplayTooltip, VT_EMPTY, VTS_I8)
DISP_FUNCTION_ID(CQELResultEventSink, "OnRemoveTooltip", 12, OnRemoveTooltip, VT_EMPTY, VTS_NONE)
DISP_FUNCTION_ID(CQELResultEventSink, "OnKillFocus", 13, OnKillFocus, VT_EMPTY, VTS_I4)
DISP_FUNCTION_ID(CQELResultEventSink, "OnRadioButtonClick", 14, OnRadioButtonClick, VT_EMPTY,
                 VTS_I4)
DISP_FUNCTION_ID(CQELResultEventSink, "OnDisplayTooltip2", 15, OnDisplayTooltip2, VT_EMPTY,
                 VTS_I8 VTS_BOOL)
DISP_FUNCTION_ID(CQELResultEventSink, "OnReset", 16, OnReset, VT_EMPTY, VTS_NONE)
DISP_FUNCTION_ID(CQELResultEventSink, "OnTreeSelectChange", 8, OnTreeSelectChange, VT_EMPTY, VTS_I8)
DISP_FUNCTION_ID(CQELResultEventSink, "OnZoomSelection", 19, OnZoomSelection, VT_EMPTY, VTS_I8)
DISP_FUNCTION_ID(CQELResultEventSink, "OnClickedLinkLogo", 17, OnClickedLinkLogo, VT_EMPTY,
                 VTS_NONE)
DISP_FUNCTION_ID(CQELResultEventSink, "BeforeRMBMenuDisplay", 18, BeforeRMBMenuDisplay, VT_EMPTY,
                 VTS_I8 VTS_PBOOL VTS_PBOOL VTS_PBOOL)
DISP_FUNCTION_ID(CQELResultEventSink, "OnRemoveTooltipIrrespectiveOfSelection", 20,
                 OnRemoveTooltipIrrespectiveOfSelection, VT_EMPTY, VTS_NONE)
DISP_FUNCTION_ID(CQELResultEventSink, "OnEdit", 21, OnEdit, VT_EMPTY, VTS_NONE)
DISP_FUNCTION_ID(CQELResultEventSink, "OnOpenStelvik", 22, OnOpenStelvik, VT_EMPTY, VTS_NONE)
END_DISPATCH_MAP()

CQELResultEventSink::CQELResultEventSink(QELResultClient* client, IUnknown* eventSource,
                                         REFIID eventInterface)
    : m_eventSource(eventSource), m_eventInterface(eventInterface), m_resultClient(client)
{
    // The raw pointer owns this reference; the destructor gives it back.
    if (m_eventSource != nullptr)
        m_eventSource->AddRef();
    // Must come before GetIDispatch(), which has nothing to return until automation is enabled.
    // The first FALSE below asks for no extra reference. If the advise fails, m_cookie stays 0 and
    // there is nothing to undo later.
    EnableAutomation();
    if (m_eventSource != nullptr)
        AfxConnectionAdvise(m_eventSource, m_eventInterface, GetIDispatch(FALSE), FALSE, &m_cookie);
}

CQELResultEventSink::~CQELResultEventSink()
{
    if (m_eventSource != nullptr)
    {
        // Covers a sink destroyed without Disconnect(). After Disconnect() the cookie is 0 and
        // only the source's reference is left to release.
        if (m_cookie != 0)
            AfxConnectionUnadvise(m_eventSource, m_eventInterface, GetIDispatch(FALSE), FALSE,
                                  m_cookie);
        m_eventSource->Release();
    }
}

IUnknown* CQELResultEventSink::GetInterface(REFIID iid)
{
    // The connection point asks the sink for the event interface during the advise. Without this
    // answer it would find no such interface and the connection would fail.
    if (iid == m_eventInterface)
        return GetIDispatch(FALSE);
    return CCmdTarget::GetInterface(iid);
}

void CQELResultEventSink::Disconnect()
{
    if (m_eventSource != nullptr && m_cookie != 0)
        AfxConnectionUnadvise(m_eventSource, m_eventInterface, GetIDispatch(FALSE), FALSE,
                              m_cookie);
    // Cleared so that the destructor does not unadvise a second time.
    m_cookie = 0;
    m_engine = nullptr;
    m_resultClient = nullptr;
    // Comes last because it may destroy the object; no member may be touched after it.
    ExternalRelease();
}

void CQELResultEventSink::OnRun()
{
    // Raised before the checks, so each early return below has to lower it again, or the pane's
    // events would stay held off.
    m_busy = 1;
    if (m_engine == nullptr)
    {
        m_busy = 0;
        return;
    }
    if (m_engine->IsActiveDocumentBusy())
    {
        // The Run button's explanation instead of a run.
        m_busy = 0;
        m_engine->ShowParameterHelp(kRunButtonId, TRUE);
        return;
    }
    if (!m_engine->IsActiveDocumentPart() || m_resultClient == nullptr)
    {
        m_busy = 0;
        return;
    }
    // The run may close the pane, which disconnects this sink and clears its pointers; the
    // engine and the host are held until the run has unwound.
    const CComPtr<IQELEngine> engine(m_engine);
    const CComPtr<IVortell> host(m_engine->Host());
    // Locals are destroyed in reverse order: the document leaves its guarded state first, then the
    // host is released, then the engine.
    const CActiveDocGuard guard(host);
    const HRESULT hr = engine->InvokeValidator();
    m_busy = 0;
    // The client is checked again because the run may have cleared it. Only S_OK counts: another
    // success code such as S_FALSE leaves m_resultsShown alone.
    if (hr == S_OK && m_resultClient != nullptr && m_resultClient->m_resultsShown == 0)
        m_resultClient->m_resultsShown = 1;
}

void CQELResultEventSink::OnBuildRules()
{
    if (m_engine == nullptr)
        return;
    if (m_engine->IsActiveDocumentBusy())
    {
        m_engine->ShowParameterHelp(218, FALSE);
        return;
    }
    // A pinned tooltip is unpinned and hidden even during a run; only the configurator waits for
    // the run to end.
    if (m_resultClient != nullptr && m_resultClient->m_tooltipPinned != 0)
    {
        m_resultClient->m_tooltipPinned = 0;
        m_resultClient->HideResultTooltip();
    }
    if (!IsBusy())
        m_engine->StartConfigurator();
}

void CQELResultEventSink::OnClose()
{
    if (IsBusy() || m_engine == nullptr)
        return;
    // Held: closing the session may let go of what holds the host.
    const CComPtr<IVortell> host(m_engine->Host());
    // Destroys the result client and with it this sink's connection; nothing of the sink
    // is used after it.
    m_engine->CloseSession();
}

void CQELResultEventSink::OnHelp()
{
    if (!IsBusy() && m_engine != nullptr)
        m_engine->ShowHelp();
}

void CQELResultEventSink::OnClickedLinkLogo()
{
    // Written during a run too: the click does not touch the run.
    if (m_engine != nullptr)
        m_engine->WriteJournal(kJournalLogoOrLink);
}

void CQELResultEventSink::OnEdit()
{
    if (!IsBusy() && m_engine != nullptr)
        m_engine->EditStandardHoleSizes();
}

void CQELResultEventSink::OnDeltaChange(LONG id, BOOL increase)
{
    if (!IsBusy() && m_engine != nullptr)
        m_engine->OnParameterSpin(id, increase);
}

void CQELResultEventSink::OnDisplayTooltip(LONGLONG item)
{
    if (!IsBusy() && m_engine != nullptr)
        m_engine->ShowResultTooltip(item, FALSE);
}

void CQELResultEventSink::OnRemoveTooltip()
{
    if (!IsBusy() && m_engine != nullptr)
        m_engine->RemoveResultTooltip();
}

void CQELResultEventSink::OnKillFocus(LONG id)
{
    if (!IsBusy() && m_engine != nullptr)
        m_engine->ValidateParameterField(id);
}

void CQELResultEventSink::OnRadioButtonClick(LONG id)
{
    if (!IsBusy() && m_engine != nullptr)
        m_engine->OnProcessRadioButton(id);
}

void CQELResultEventSink::OnDisplayTooltip2(LONGLONG id, BOOL settings)
{
    // Narrowing loses nothing, since the id started out as a 32-bit integer.
    if (!IsBusy() && m_engine != nullptr)
        m_engine->ShowParameterHelp(static_cast<int>(id), settings);
}

void CQELResultEventSink::OnReset()
{
    if (!IsBusy() && m_engine != nullptr)
        m_engine->ResetRuleParameters();
}

void CQELResultEventSink::OnTreeSelectChange(LONGLONG item)
{
    // Tree events go straight to the result client, so that pointer is checked instead of the
    // engine's.
    if (!IsBusy() && m_resultClient != nullptr)
        m_resultClient->SelectResultItem(item);
}

void CQELResultEventSink::OnZoomSelection(LONGLONG item)
{
    if (!IsBusy() && m_resultClient != nullptr)
        m_resultClient->ZoomToResultItem(item);
}

void CQELResultEventSink::BeforeRMBMenuDisplay(LONGLONG item, VARIANT_BOOL* noMenu,
                                               VARIANT_BOOL* showMenu, VARIANT_BOOL* greyZoom)
{
    if (noMenu == nullptr || m_engine == nullptr)
        return;
    // Two kinds of busy meet here. A busy document writes VARIANT_TRUE to noMenu and is passed on
    // to the client. A busy sink skips the client, so showMenu and greyZoom keep the values the
    // caller gave them.
    const bool busy = m_engine->IsActiveDocumentBusy();
    *noMenu = busy ? VARIANT_TRUE : VARIANT_FALSE;
    if (!IsBusy() && m_resultClient != nullptr)
        m_resultClient->GetContextMenuState(item, busy, showMenu, greyZoom);
}

void CQELResultEventSink::OnRemoveTooltipIrrespectiveOfSelection() {}

void CQELResultEventSink::OnOpenStelvik()
{
    // Does not ask IsBusy(), so this event gets through during a run as well.
    if (m_engine == nullptr)
        return;
    m_engine->OpenStandardsChecker();
}
