/*
 * Drives the control in a pane and shows a run's results in it: calls go out through m_driver and
 * events come back through m_eventSink. ConnectToControl has to come first, for until it has made
 * m_driver the calls that need the control do nothing or answer null, -1 or false. ShowResults
 * fills the tree and then chooses its first root through SelectResultItem, while SetPaneView
 * writes the texts that belong to a view. ClearResultView and ShowResults both drop m_lastRule,
 * because it refers to tree items.
 */
#include "QELResultClient.h"

#include "CLangResourceScope.h"
#include "CQELResultEventSink.h"
#include "QELEngine.h"
#include "QELEntityHighlighter.h"

#include <QELResultSet.h>
#include <afxwin.h>
#include <commctrl.h>

namespace
{
// The control's event interface.
constexpr const wchar_t* kResultEventsInterface = L"{3F7C2A91-58D4-4E1B-9C06-A2E4B7D9F162}";
// The pale yellow of an outdated result tree.
constexpr COLORREF kOutdatedTreeColour = 0x80FFFF;

// The control passes window handles as 32-bit numbers. Going through INT_PTR widens them with
// their sign to pointer size, and 0 becomes a null window, which the callers test for.
HWND WindowOf(LONG handle)
{
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(handle));
}
} // namespace

QELResultClient::QELResultClient(IVortell* host, QELEngine* engine)
    : m_host(host), m_engine(engine),
      m_highlighter(std::make_unique<QELEntityHighlighter>(host, engine, this))
{
}

void QELResultClient::SinkRelease::operator()(CQELResultEventSink* sink) const
{
    sink->Disconnect();
}

QELResultClient::~QELResultClient()
{
    // The highlighting is taken back while the pane can still be written to; then the sink:
    // it stops hearing the control before the driver lets it go.
    m_highlighter.reset();
    m_eventSink.reset();
    m_driver.reset();
}

bool QELResultClient::ConnectToControl(IDispatch* control, IUnknown* eventSource, QELEngine* engine)
{
    if (control != nullptr)
        control->AddRef();
    m_driver = std::make_unique<CQELResultCtrlDriver>(control);
    // Both kept windows belong to the control driven before, so they are forgotten and KeptWindow
    // asks the new driver.
    m_tree = m_resultBox = nullptr;
    // Without a control or an event source the call ends here: the driver exists, but no new sink
    // is made and the view is not cleared.
    if (eventSource == nullptr || control == nullptr)
        return true;
    IID events{};
    CLSIDFromString(kResultEventsInterface, &events);
    m_eventSink.reset(new CQELResultEventSink(this, eventSource, events));
    // The engine passed in goes to the sink only; m_engine of this object stays the one given to
    // the constructor.
    m_eventSink->m_engine = engine;
    ClearResultView();
    return true;
}

bool QELResultClient::ShowResults(const std::vector<std::shared_ptr<QELResultSet>>& results)
{
    if (!m_driver)
        return false;
    // An empty list changes nothing: the sets shown before, the rule read last and the tooltip all
    // stay.
    if (results.empty())
        return true;
    // The tree's items carry plain pointers to sets and findings, so the shared pointers are
    // stored before the tree is built and have to stay as long as its items do.
    m_results = results;
    m_lastRule.reset();
    const ResultTreeTexts texts{m_failedGroupFormat, m_passedGroupFormat, m_failedRuleFormat,
                                m_passedRuleFormat, m_findingFormat};
    const HWND tree = TreeWindow();
    m_treeGroups = BuildResultTree(tree, m_results, texts);
    // The first root is selected: its highlighting follows as if the user had chosen it.
    if (tree != nullptr)
        if (const LRESULT root = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0); root != 0)
            SelectResultItem(static_cast<LONGLONG>(root));
    // Choosing a group or rule node leaves m_tooltipPinned at 0, so a note put up by the selection
    // above is taken down here. A pinned one would stay.
    HideResultTooltip();
    return true;
}

void QELResultClient::SetPaneView(int view)
{
    if (view < 0 || view > 3 || !m_driver)
        return;
    // LoadString below needs the language resources, so this scope has to be open before the
    // status text is read.
    CLangResourceScope scope;
    const HWND caption = WindowOf(m_driver->SetQelvaneView(view, 1));
    if (caption == nullptr)
        return;
    const HWND button = WindowOf(m_driver->GetSettingBackButtonHandle());
    if (button == nullptr)
        return;
    // When there is no document state or no text id, m_statusText keeps its earlier text, and
    // views 2 and 3 show that again.
    if (m_engine != nullptr)
        if (const QELDocState* state = m_engine->ActiveDocumentState())
            if (const UINT status = ResultStatusTextId(state->results); status != 0)
                m_statusText.LoadString(status);
    if (view == 2 || view == 3)
    {
        // The second argument picks the window that comes back: 1 gave the caption above, 0 gives
        // the status line.
        const HWND statusWindow = WindowOf(m_driver->SetQelvaneView(view, 0));
        if (statusWindow == nullptr)
            return;
        SetWindowTextW(statusWindow, m_statusText);
    }
    switch (view)
    {
    case 0:
        SetWindowTextW(caption, m_startCaption);
        SetWindowTextW(button, m_settingsButtonText);
        break;
    case 1:
        SetWindowTextW(caption, m_settingsCaption);
        SetWindowTextW(button, m_backButtonText);
        break;
    case 2:
        SetWindowTextW(caption, m_resultsCaption);
        SetWindowTextW(button, m_settingsButtonText);
        // View 3 colours the same tree, so coming back from 3 to 2 has to put the default
        // background back.
        SetTreeBackground(static_cast<COLORREF>(-1));
        break;
    default:
        SetWindowTextW(caption, m_outdatedCaption);
        SetWindowTextW(button, m_settingsButtonText);
        SetTreeBackground(kOutdatedTreeColour);
        break;
    }
}

void QELResultClient::EnableRunButton(bool enable)
{
    if (!m_driver)
        return;
    if (const HWND run = WindowOf(m_driver->GetRunButtonHandle()))
        EnableWindow(run, enable ? TRUE : FALSE);
}

// Only the view is emptied. m_results keeps the sets until ShowResults gets a list that is not
// empty.
void QELResultClient::ClearResultView()
{
    m_lastRule.reset();
    if (m_driver)
        m_driver->ClearResultView();
}

int QELResultClient::GetActiveView()
{
    if (!m_driver)
        return -1;
    // The value stays -1 if the control writes no answer.
    LONG view = -1;
    m_driver->GetActiveView(&view);
    return view;
}

int QELResultClient::GetPreviousView()
{
    if (!m_driver)
        return -1;
    LONG view = -1;
    m_driver->GetPreviousView(&view);
    return view;
}

void QELResultClient::ActiveDocChangeNotify()
{
    if (m_driver)
        m_driver->ActiveDocChangeNotify();
}

HWND QELResultClient::PaneWindow(int controlId)
{
    return m_driver ? WindowOf(m_driver->GetSettingParamHandle(controlId)) : nullptr;
}

HWND QELResultClient::TreeWindow()
{
    return KeptWindow(m_tree, &CQELResultCtrlDriver::GetTreeHandle);
}

HWND QELResultClient::ResultBoxWindow()
{
    return KeptWindow(m_resultBox, &CQELResultCtrlDriver::GetResultBoxHandle);
}

// The reference kept is m_tree or m_resultBox, and handle is the driver's getter for the same
// window. A null answer is stored as well, so the next call simply asks again.
HWND QELResultClient::KeptWindow(HWND& kept, LONG (CQELResultCtrlDriver::*handle)())
{
    if (!m_driver)
        return nullptr;
    // The control makes its windows anew when it is activated again: a kept window that is
    // gone is asked for again.
    if (kept == nullptr || !IsWindow(kept))
        kept = WindowOf((m_driver.get()->*handle)());
    return kept;
}

void QELResultClient::SetTreeBackground(COLORREF colour)
{
    if (const HWND tree = TreeWindow())
    {
        SendMessageW(tree, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(colour));
        InvalidateRect(tree, nullptr, TRUE);
    }
}
