// QELEngine: the task pane with the result pane control in it, and its four modes.
#include "CLangResourceScope.h"
#include "CQELResultEventSink.h"
#include "CTaskPane.h"
#include "LoadText.h"
#include "QELEngine.h"
#include "QELResultClient.h"

#include <CCommonRegSetting.h>

#include <afxwin.h>
#include <win32/utf8.h>

#include <filesystem>

// The standards checker's start interface, which its add-in object answers.
interface IStelvikChecker : public IUnknown
{
    STDMETHOD(StartChecker)(LONG mode) PURE;
};
// Ties the interface to its id, so that the CComQIPtr in OpenStandardsChecker can ask the add-in
// object for it.
QEL_DECLARE_UUID(IStelvikChecker, "{1C28E485-281B-4741-A0DA-4958DD178004}");

namespace
{
constexpr const wchar_t* kControlProgId = L"QUORELLE.CQELResultCtrl.16";
constexpr const wchar_t* kPaneBitmap = L"qelvane_pane.bmp";
constexpr const wchar_t* kPaneTooltip = L"Qelvane";
// The standards checker beside the add-in: its folder, module and class.
constexpr const wchar_t* kStandardsCheckerFolder = L"trevmok";
constexpr const wchar_t* kStandardsCheckerModule = L"stelvik.so";
constexpr const wchar_t* kStandardsCheckerProgId = L"VOStelvik.VOStelvik";
constexpr UINT kCheckerMissingMessage = 75;
constexpr UINT kMessageCaption = 4477;

// Cuts the path before its last slash: L"/a/b/c.so" gives L"/a/b". A path without a slash, or with
// its only slash in front, gives an empty string, which OpenStandardsChecker takes as a reason to
// stop.
CString FolderOf(const CString& path)
{
    const int slash = path.ReverseFind(L'/');
    return slash < 0 ? CString() : path.Left(slash);
}

} // namespace

bool QELEngine::HasPane() const
{
    return m_taskPaneView != nullptr;
}

// The lookup holds the client's bare pointer, so it must be used up before m_resultClient is
// reset; the methods here build a new one per call instead of keeping it. Without a client the
// lookup is empty.
FieldWindowLookup QELEngine::FieldWindows()
{
    if (!m_resultClient)
        return {};
    QELResultClient* client = m_resultClient.get();
    return [client](int controlId) { return client->PaneWindow(controlId); };
}

void QELEngine::ShowParameters()
{
    const FieldWindowLookup windows = FieldWindows();
    m_params.ShowRuleParameters(windows);
    m_params.ShowProcessSelection(windows);
}

// Uses m_resultClient without a test, so it may run only once the client is made, as in
// StartQelvane. With no active document the run button stays as it was.
void QELEngine::ReadActiveDocumentIntoPane()
{
    const CComPtr<IModelDoc2> document = ActiveDocument();
    if (!document)
        return;
    ReadDocumentUnits(document);
    LONG type = 0;
    document->GetDocumentType(&type);
    m_resultClient->EnableRunButton(type == voDocumentPart);
}

// A pane that already exists is just shown again, without reloading the limits. Otherwise the
// limits are loaded first, then come the view, its control, the event sink and the client, and the
// fields are filled last, because they are reached through the client.
STDMETHODIMP QELEngine::StartQelvane()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    WriteJournal(kJournalStartQelvane);
    AttachOpenParts();
    if (m_taskPaneView)
    {
        m_taskPaneView->ShowView();
        return S_OK;
    }
    {
        CLangResourceScope scope;
        m_params.CreateKey();
        m_params.LoadRuleParameters();
        CCommonRegSetting common;
        common.SetStringValue(L"CurrentLanguage", m_hostLanguage);
        common.Save();
    }
    if (m_modulePath.IsEmpty())
    {
        wchar_t path[1000] = {};
        // The size passed is one less than the zeroed buffer, so the path ends in a null even when
        // it is cut short.
        GetModuleFileNameW(AfxGetInstanceHandle(), path, 999);
        m_modulePath = path;
    }
    if (!m_host)
        return S_OK;
    CComBSTR bitmap((FolderOf(m_modulePath) + L"/" + kPaneBitmap).GetString());
    CComBSTR tooltip(kPaneTooltip);
    if (SUCCEEDED(m_host->CreateTaskpaneView(bitmap, tooltip, &m_taskPaneView)) && m_taskPaneView)
    {
        CComPtr<IUnknown> control;
        m_taskPaneView->AddControl(CComBSTR(kControlProgId), CComBSTR(L""), &control);
        // A view without its control is of no use. CloseResultPane deletes it again, so that
        // m_taskPaneView is null and the next call starts afresh instead of showing an empty pane.
        if (!control)
        {
            CloseResultPane();
            return E_FAIL;
        }
        CComQIPtr<IDispatch> dispatch(control);
        CComObject<CTaskPane>* sink = nullptr;
        if (SUCCEEDED(CComObject<CTaskPane>::CreateInstance(&sink)))
        {
            // CreateInstance hands the sink out with a reference count of zero. The member takes
            // the first reference before Attach, where a passing reference could otherwise delete
            // the object.
            m_taskPaneSink = sink;
            sink->Attach(this, m_taskPaneView);
        }
        // The client has to exist before the captions are loaded, since LoadResultCaptions does
        // nothing without it.
        m_resultClient = std::make_unique<QELResultClient>(m_host, this);
        m_resultClient->ConnectToControl(dispatch, control, this);
        LoadResultCaptions();
        ReadActiveDocumentIntoPane();
        // The host makes a new pane hidden: the menu command shows it.
        m_taskPaneView->ShowView();
    }
    ShowParameters();
    return S_OK;
}

void QELEngine::LoadResultCaptions()
{
    if (!m_resultClient)
        return;
    {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        CLangResourceScope scope;
        QELResultClient& client = *m_resultClient;
        client.m_outdatedCaption = LoadText(104);
        client.m_startCaption = LoadText(131);
        client.m_settingsCaption = LoadText(132);
        client.m_resultsCaption = LoadText(133);
        client.m_settingsButtonText = LoadText(134);
        client.m_backButtonText = LoadText(135);
        client.m_busyTooltipTitle = LoadText(170);
        // The ids do not run in the members' order: for groups passed is 137 and failed 136, for
        // rules passed is 138 and failed 139.
        client.m_passedGroupFormat = LoadText(137);
        client.m_failedGroupFormat = LoadText(136);
        client.m_failedRuleFormat = LoadText(139);
        client.m_passedRuleFormat = LoadText(138);
        client.m_findingFormat = LoadText(140);
    }
    // Besides switching the view, mode 0 sets paneMode and outdated to 0 in the active document's
    // state, if it has one.
    SetResultPaneMode(0);
}

// Works as a toggle: with the settings showing, RefreshPaneMode goes back to the view that fits
// the document, otherwise mode 1 opens them. The journal line is written even when there is no
// pane.
STDMETHODIMP QELEngine::StartConfigurator()
{
    WriteJournal(kJournalSettings);
    if (!m_resultClient)
        return S_OK;
    if (IsActiveDocumentPart())
    {
        const CComPtr<IModelDoc2> document = ActiveDocument();
        ReadDocumentUnits(document);
        // The units that m_params holds after ReadDocumentUnits are kept with the document, and
        // the fields are then shown anew to match them.
        if (QELDocState* state = DocumentState(document))
        {
            state->lengthUnit = m_params.LengthUnit();
            state->angleUnit = m_params.AngleUnit();
            m_params.ShowRuleParameters(FieldWindows());
        }
    }
    if (m_settingsView == 1)
        RefreshPaneMode();
    else
        SetResultPaneMode(1);
    return S_OK;
}

// Changes the view, m_settingsView and the document's state together, so callers should not set
// one of them alone. Mode 1 is the settings; RefreshPaneMode uses 0 for no results, 2 for current
// and 3 for outdated ones. Other numbers are ignored.
void QELEngine::SetResultPaneMode(int mode)
{
    if (!m_resultClient || mode < 0 || mode > 3)
        return;
    m_resultClient->SetPaneView(mode);
    if (mode == 1)
    {
        m_settingsView = 1;
        m_params.UpdateModifiedIndicator(FieldWindows());
    }
    else
    {
        m_settingsView = 0;
    }
    if (QELDocState* state = ActiveDocumentState())
    {
        state->paneMode = mode;
        // Mode 1 leaves outdated alone, so the way back from the settings still knows it: a
        // document with two result sets and outdated 1 goes from mode 3 to 1 and returns to 3.
        if (mode == 0 || mode == 2)
            state->outdated = 0;
        else if (mode == 3)
            state->outdated = 1;
    }
}

void QELEngine::RefreshPaneMode()
{
    if (!m_resultClient)
        return;
    const QELDocState* state = ActiveDocumentState();
    // Without a document state there are no results to judge by, so the client's previous view
    // decides.
    if (state == nullptr)
    {
        SetResultPaneMode(m_resultClient->GetPreviousView());
        return;
    }
    const auto sets = state->results.size();
    // Outdated counts only when there are results: no sets and outdated 1 gives mode 0, which also
    // clears the mark.
    if (sets > 0 && state->outdated != 0)
        SetResultPaneMode(3);
    else if (sets == 0)
        SetResultPaneMode(0);
    else
        SetResultPaneMode(2);
}

void QELEngine::RefreshActiveDocument()
{
    if (!m_resultClient || !m_host)
        return;
    const CComPtr<IModelDoc2> document = ActiveDocument();
    if (!document)
        return;
    document->ClearSelection();
    document->Redraw();
}

// Tests the client, the view and the sink separately, so it can also take down a half-built pane,
// as StartQelvane needs when the control is not made. Without a host it does nothing.
void QELEngine::CloseResultPane()
{
    if (!m_host)
        return;
    RestoreModelView();
    if (m_resultClient)
    {
        m_resultClient->ClearResultView();
        m_resultClient.reset();
    }
    if (!IsActiveDocumentBusy())
        if (const CComPtr<IModelDoc2> document = ActiveDocument())
            document->ClearSelection();
    if (m_taskPaneView)
    {
        // Held apart: deleting the view fires its destroy event, which forgets it here.
        const CComPtr<IVoTaskpaneView> view = std::move(m_taskPaneView);
        // An exception from the host's call must not keep the sink below from being detached.
        try
        {
            view->DeleteView();
        }
        catch (...)
        {
        }
    }
    // The destroy event may already have released the sink through ForgetTaskPane, hence the test.
    if (m_taskPaneSink)
    {
        m_taskPaneSink->Detach();
        m_taskPaneSink.Release();
    }
}

void QELEngine::ForgetTaskPane()
{
    // The pane goes without its close button: what the user set in it is kept as on any
    // other closing of the pane.
    SaveRuleParameters();
    m_taskPaneView.Release();
    m_taskPaneSink.Release();
    m_resultClient.reset();
}

void QELEngine::CloseSession()
{
    // Must come before CloseResultPane, which resets the client that SaveRuleParameters needs.
    SaveRuleParameters();
    // A run under way holds its own reference to the validator.
    m_validator.reset();
    CloseResultPane();
    DetachAllParts();
    // SetResultPaneMode returns early once the client is gone, so the mark is cleared directly.
    m_settingsView = 0;
}

void QELEngine::ResetRuleParameters()
{
    m_params.ResetRuleParameters(FieldWindows());
    // The document's own copy is replaced as a whole, or it would keep the limits from before the
    // reset.
    if (QELDocState* state = ActiveDocumentState())
        state->params = m_params.Copy();
}

void QELEngine::SaveRuleParameters()
{
    if (m_resultClient)
        m_params.SaveRuleParameters();
}

// The pointer leads into the active document's state, so use it at once and do not keep it. Null
// means there is no pane or no state, and the two store methods below then store nothing.
RuleParamCopy* QELEngine::ActivePartCopy()
{
    if (!m_resultClient)
        return nullptr;
    QELDocState* state = ActiveDocumentState();
    return state != nullptr ? &state->params : nullptr;
}

void QELEngine::StoreParamInDocState(int editId, double value)
{
    if (RuleParamCopy* copy = ActivePartCopy())
        RuleParamSet::StoreParam(*copy, editId, value);
}

void QELEngine::StoreProcessInDocState()
{
    if (RuleParamCopy* copy = ActivePartCopy())
    {
        copy->turned = m_params.Turned();
        copy->sheetMetal = m_params.SheetMetal();
        copy->moulded = m_params.Moulded();
    }
}

// Asks the host to load the checker's module, then starts the checker through its add-in object. A
// step that yields nothing ends the method quietly, except for a missing module file, which is
// reported.
void QELEngine::OpenStandardsChecker()
{
    const CComPtr<IVortell> host(m_host);
    if (!host)
        return;
    CLSID classId{};
    if (FAILED(CLSIDFromProgID(kStandardsCheckerProgId, &classId)))
        return;
    // A class id in text form takes 38 characters and a null, so 40 is enough.
    wchar_t classText[40] = {};
    StringFromGUID2(classId, classText, 40);

    wchar_t module[1000] = {};
    {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        GetModuleFileNameW(AfxGetInstanceHandle(), module, 999);
    }
    // The checker's folder lies beside the add-in's own: a module /x/addin/a.so gives folder
    // /x/addin, parent /x and path /x/trevmok/stelvik.so.
    const CString folder = FolderOf(module);
    const CString parent = FolderOf(folder);
    if (folder.IsEmpty() || parent.IsEmpty())
        return;
    const CString path = parent + L"/" + kStandardsCheckerFolder + L"/" + kStandardsCheckerModule;

    LONG status = 0;
    host->LoadAddinModule(CComBSTR(path.GetString()), &status);
    std::error_code error;
    // A nonzero status alone is not reported: if the file is there, the object is still asked for
    // below. The error_code overload keeps exists from throwing; a failed check counts as missing.
    if (status != 0 && !std::filesystem::exists(win32::toUtf8(path.GetString()), error))
    {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        CLangResourceScope scope;
        MessageBoxW(nullptr, LoadText(kCheckerMissingMessage), LoadText(kMessageCaption),
                    MB_OK | MB_TASKMODAL);
        return;
    }
    CComPtr<IDispatch> checker;
    host->GetAddinObject(CComBSTR(classText), &checker);
    CComQIPtr<IStelvikChecker> start(checker);
    if (start)
        start->StartChecker(0);
}
