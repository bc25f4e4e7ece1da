// The engine's side of a check run: the run started from the pane or by automation, the
// values a run takes from the engine and the cancel question the run's callbacks ask.
#include "CLangResourceScope.h"
#include "QELEngine.h"
#include "QELResultClient.h"

#include <afxwin.h>

#include <cstdlib>
#include <cstring>

namespace
{
constexpr UINT kRunCaption = 4477;
constexpr UINT kNoRulesText = 100;
constexpr UINT kNoBodiesText = 107;
constexpr int kStartMode = 0;
constexpr int kResultsMode = 2;

// A run message: no owner, OK, task-modal, the run's caption.
void ShowRunMessage(UINT id)
{
    CString caption;
    CString text;
    {
        const CLangResourceScope scope;
        caption.LoadString(kRunCaption);
        text.LoadString(id);
    }
    ::MessageBoxW(nullptr, text.GetString(), caption.GetString(), MB_OK | MB_TASKMODAL);
}

bool DumpRequested()
{
    const char* value = std::getenv("QELV_DUMP_TEST_RESULTS");
    return value != nullptr && std::strcmp(value, "1") == 0;
}
} // namespace

STDMETHODIMP QELEngine::InvokeValidator()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    WriteJournal(kJournalRun);
    if (!m_resultClient)
        return S_OK;
    RestoreModelView();
    if (const CComPtr<IModelDoc2> active = ActiveDocument())
    {
        const CComQIPtr<IModelDoc2> model(active);
        if (!model)
            return S_OK;
        model->Redraw();
    }

    // Held for the run: closing the pane from inside the run lets go of the engine's own.
    const std::shared_ptr<QELValidator> validator = CheckValidator();
    bool noRules = false;
    bool noBodies = false;
    m_resultClient->EnableRunButton(false);
    m_running = true;
    m_lastResults = validator->Run(nullptr, noRules, noBodies);
    m_running = false;

    // The pane or the part may have closed while the progress dialog pumped.
    if (!m_resultClient)
        return S_FALSE;
    m_resultClient->EnableRunButton(true);
    if (noRules)
    {
        m_resultClient->ClearResultView();
        ShowRunMessage(kNoRulesText);
        return S_FALSE;
    }
    if (noBodies)
    {
        ShowRunMessage(kNoBodiesText);
        return S_FALSE;
    }
    const CComPtr<IModelDoc2> document = ActiveDocument();
    if (m_lastResults.empty())
    {
        m_resultClient->ClearResultView();
        if (QELDocState* state = ActiveDocumentState())
            state->results.clear();
        SetResultPaneMode(kStartMode);
        return S_FALSE;
    }

    m_resultClient->ClearResultView();
    m_resultClient->ShowResults(m_lastResults);
    m_resultClient->m_resultsShown = 1;
    if (document)
    {
        ReadDocumentUnits(document);
        if (QELDocState* state = DocumentState(document))
        {
            state->results = m_lastResults;
            state->params = m_params.Copy();
            if (!state->history.empty() && state->history.back() != QELDocRunCompleted)
                state->history.push_back(QELDocRunCompleted);
        }
        else
        {
            QELDocState made;
            made.results = m_lastResults;
            made.lengthUnit = m_params.LengthUnit();
            made.angleUnit = m_params.AngleUnit();
            made.params = m_params.Copy();
            made.history.push_back(QELDocClean);
            VARIANT_BOOL unsaved = VARIANT_FALSE;
            if (SUCCEEDED(document->GetUnsavedChanges(&unsaved)) && unsaved != VARIANT_FALSE)
                made.history.push_back(QELDocChanged);
            made.history.push_back(QELDocRunCompleted);
            CComPtr<IUnknown> identity;
            document->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&identity));
            m_docStates[identity] = std::move(made);
        }
    }
    SetResultPaneMode(kResultsMode);

    if (DumpRequested())
    {
        std::vector<const QELResultSet*> sets;
        for (const auto& set : m_lastResults)
            sets.push_back(set.get());
        DumpResults(sets);
    }
    return S_OK;
}

bool QELEngine::IsCheckCancelled()
{
    // The run may close the pane through the pump; the validator stays while it asks.
    const std::shared_ptr<QELValidator> validator = m_validator;
    return validator && validator->PollCancel();
}

std::shared_ptr<QELValidator> QELEngine::CheckValidator()
{
    if (!m_validator)
        m_validator = std::make_shared<QELValidator>(m_host, [this] { return RunSettings(); });
    return m_validator;
}

QELRunSettings QELEngine::RunSettings()
{
    // The limits are read in the active document's units.
    CComPtr<IModelDoc2> document;
    if (m_host && SUCCEEDED(m_host->GetActiveDocument(&document)) && document)
    {
        LONG lengthUnit = 0;
        LONG lengthDecimals = 0;
        LONG angleUnit = 0;
        LONG angleDecimals = 0;
        if (SUCCEEDED(document->GetLengthDisplay(&lengthUnit, &lengthDecimals)) &&
            SUCCEEDED(document->GetAngleDisplay(&angleUnit, &angleDecimals)))
            m_params.SetDocumentUnits(lengthUnit, lengthDecimals, angleUnit, angleDecimals);
    }
    QELRunSettings settings;
    settings.turned = m_params.Turned();
    settings.sheetMetal = m_params.SheetMetal();
    settings.moulded = m_params.Moulded();
    settings.lengthUnit = m_params.LengthUnit();
    settings.angleUnit = m_params.AngleUnit();
    settings.lengthDecimals = m_params.LengthDecimals();
    settings.angleDecimals = m_params.AngleDecimals();
    m_params.GetStdDrillParameters(settings.drillTexts);
    // Every limit is read as the block holds it, at full precision.
    const FieldWindowLookup heldLimits = [](int) -> HWND { return nullptr; };
    m_params.ReadRuleParameterFields(heldLimits, settings.limits.data());
    return settings;
}
