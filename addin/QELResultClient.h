// The add-in's side of the result pane: the driver of the control and the sink of its
// events, the pane's four views with their captions and status text, the Run button, and
// the result sets of the run the pane shows.
#pragma once

#include "CQELResultCtrlDriver.h"
#include "ResultTreeBuilder.h"

#include <VoPublished.h>
#include <atlbase.h>

#include <memory>
#include <optional>
#include <vector>

class CQELResultEventSink;
class QELEntityHighlighter;
class QELEngine;
class QELResultSet;

class QELResultClient
{
public:
    QELResultClient(IVortell* host, QELEngine* engine);
    ~QELResultClient();
    QELResultClient(const QELResultClient&) = delete;
    QELResultClient& operator=(const QELResultClient&) = delete;

    // Drives the control through control and hears its events from eventSource; clears the
    // result view. True.
    bool ConnectToControl(IDispatch* control, IUnknown* eventSource, QELEngine* engine);

    // Keeps a non-empty list as the shown run's result sets and writes them into the pane's
    // tree, which the caller has cleared; false without a control.
    bool ShowResults(const std::vector<std::shared_ptr<QELResultSet>>& results);
    const std::vector<std::shared_ptr<QELResultSet>>& Results() const { return m_results; }

    // Switches the pane to a view (0 start, 1 settings, 2 results, 3 outdated) with its
    // caption, button text and status text; other views are ignored.
    void SetPaneView(int view);
    void EnableRunButton(bool enable);
    void ClearResultView();
    // The control's views, -1 without a control.
    int GetActiveView();
    int GetPreviousView();
    void ActiveDocChangeNotify();
    // A window of the pane by its control id; null without a control or such a window.
    HWND PaneWindow(int controlId);
    // The pane's result tree and the box that describes the chosen finding; null without a
    // control or such a window.
    HWND TreeWindow();
    HWND ResultBoxWindow();
    // The tree's background; -1 restores the default.
    void SetTreeBackground(COLORREF colour);

    // The tooltip of a result-tree item as the host's note beside it (QELResultTooltip.cpp):
    // while the document is busy only the busy title; a finding's only when finding
    // tooltips are allowed, and it stays pinned until another item is chosen.
    void BuildTooltipText(LONGLONG item, bool busy, bool findingTooltips);
    // Takes the note down unless a finding's is pinned.
    void HideResultTooltip();

    CQELResultCtrlDriver* Driver() { return m_driver.get(); }
    QELEntityHighlighter* Highlighter() { return m_highlighter.get(); }

    // The tree's items chosen in the pane (QELResultClientSelection.cpp): a finding is
    // highlighted, a rule or group node takes the highlighting back; zoom highlights a
    // finding and fits the view to the selection.
    void SelectResultItem(LONGLONG item);
    void ZoomToResultItem(LONGLONG item);
    // The answers to the control before it shows a finding's context menu.
    void GetContextMenuState(LONGLONG item, bool busy, VARIANT_BOOL* showMenu,
                             VARIANT_BOOL* greyZoom);
    CQELResultEventSink* EventSink() { return m_eventSink.get(); }

    // Set while the pane's tree shows a run's results; outdated marks need it.
    int m_resultsShown = 0;
    CString m_outdatedCaption;
    CString m_startCaption;
    CString m_settingsCaption;
    CString m_resultsCaption;
    CString m_settingsButtonText;
    CString m_backButtonText;
    CString m_busyTooltipTitle;
    CString m_statusText;
    CString m_passedGroupFormat;
    CString m_failedGroupFormat;
    CString m_failedRuleFormat;
    CString m_passedRuleFormat;
    CString m_findingFormat;
    // Set while a tooltip showing a finding's message is up.
    BYTE m_tooltipPinned = 0;

private:
    // The set that holds a finding's item, among the shown run's sets.
    std::shared_ptr<QELResultSet> OwningSet(const QELResultSet* set) const;
    // The window that the control's member handle names, remembered in kept until that
    // window is destroyed: every chosen finding needs the tree and the box, and each
    // question to the control is a dispatch call.
    HWND KeptWindow(HWND& kept, LONG (CQELResultCtrlDriver::*handle)());

    std::unique_ptr<CQELResultCtrlDriver> m_driver;
    HWND m_tree = nullptr;
    HWND m_resultBox = nullptr;
    // The sink may be in the middle of an event when the client goes: it disconnects and
    // lets go of its reference, and goes once the event has returned.
    struct SinkRelease
    {
        void operator()(CQELResultEventSink* sink) const;
    };
    std::unique_ptr<CQELResultEventSink, SinkRelease> m_eventSink;
    CComPtr<IVortell> m_host;
    std::vector<std::shared_ptr<QELResultSet>> m_results;
    // The sets of the tree's two group nodes.
    ResultTreeGroups m_treeGroups;
    QELEngine* m_engine = nullptr;
    std::unique_ptr<QELEntityHighlighter> m_highlighter;
    // The item being chosen, while it is: its tooltip uses the tree and the kind that
    // choosing it found instead of asking the control and the tree again.
    struct ChosenItem
    {
        HTREEITEM item = nullptr;
        HWND tree = nullptr;
        ResultNodeKind kind = ResultNodeKind::None;
        HTREEITEM parent = nullptr;
        LPARAM data = 0; // the item's data, as choosing it read it
        CComBSTR title;  // a finding's tooltip title, read with its data
    };
    std::optional<ChosenItem> m_chosen;
    // The rule node of the finding chosen last, as read then: findings are chosen one
    // after another under one rule. Forgotten whenever the tree is cleared or filled.
    struct ReadRule
    {
        HWND tree = nullptr;
        RuleNode node;
    };
    std::optional<ReadRule> m_lastRule;
};
