// QELEngine: following the host's part documents and their views, the saved state of each
// part and the pane mode its history calls for.
#include "CVoPart.h"
#include "QELEngine.h"
#include "QELResultClient.h"

#include <QELResult.h>
#include <win32/utf8.h>

#include <algorithm>
#include <vector>

namespace
{
// The finding that model views draw when they redraw (module-wide, as views draw through
// any engine); its set keeps it alive.
std::shared_ptr<QELResultSet> s_displaySet;
// Points into s_displaySet and is valid only while that set is held, so the two are set and
// cleared together.
QELResult* s_displayFinding = nullptr;

// COM guarantees one IUnknown pointer per object, while its other interface pointers may differ.
// Both document maps are keyed by this pointer, so lookups must go through here. A null object
// gives a null identity.
CComPtr<IUnknown> IdentityOf(IUnknown* object)
{
    CComPtr<IUnknown> identity;
    if (object != nullptr)
        object->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&identity));
    return identity;
}

// Takes over the BSTR and frees it, so it suits names the host returned through an out parameter,
// not event arguments. A null name becomes empty text.
std::string NarrowName(BSTR name)
{
    std::string narrow =
        win32::toUtf8(std::wstring(name != nullptr ? name : L"", name ? SysStringLen(name) : 0));
    SysFreeString(name);
    return narrow;
}
} // namespace

void QELEngine::SetDisplayFinding(std::shared_ptr<QELResultSet> set, QELResult* finding)
{
    s_displaySet = std::move(set);
    s_displayFinding = finding;
}

void QELEngine::ClearDisplayFinding()
{
    // The pointer goes first, since letting go of the set may destroy the finding.
    s_displayFinding = nullptr;
    s_displaySet.reset();
}

QELResult* QELEngine::DisplayFinding()
{
    return s_displayFinding;
}

HRESULT QELEngine::DisplaySelectedFinding()
{
    if (s_displayFinding != nullptr)
        s_displayFinding->Display();
    return S_OK;
}

HRESULT QELEngine::AdviseHostEvents()
{
    // The type library version depends on the running host, so these members must be filled in
    // before DispEventAdvise reads them.
    m_libid = LIBID_VOPublished;
    m_wMajorVerNum = static_cast<WORD>(EventTypeLibraryVersion());
    m_wMinorVerNum = 0;
    const HRESULT hr = DispEventAdvise(m_host);
    m_hostEventsAdvised = SUCCEEDED(hr);
    // Parts opened before the add-in connected are picked up here. This happens even when the
    // advise failed; the return value reports the advise alone.
    AttachOpenParts();
    return hr;
}

void QELEngine::UnadviseHostEvents()
{
    if (m_hostEventsAdvised)
        DispEventUnadvise(m_host);
    m_hostEventsAdvised = false;
    DetachAllParts();
}

void QELEngine::AttachOpenParts()
{
    WrapOpenParts(nullptr);
}

void QELEngine::WrapOpenParts(const std::string* fileName)
{
    if (!m_host)
        return;
    CComPtr<IModelDoc2> document;
    m_host->GetFirstDocument(&document);
    while (document)
    {
        const CComPtr<IUnknown> identity = IdentityOf(document);
        // A document already in the map is passed over, so repeated calls never wrap a part twice.
        bool wanted = m_openParts.find(identity) == m_openParts.end();
        if (wanted && fileName != nullptr)
        {
            BSTR name = nullptr;
            document->GetFileName(&name);
            // The comparison is exact, including case, on the UTF-8 form of both names.
            wanted = NarrowName(name) == *fileName;
        }
        LONG type = 0;
        if (wanted && SUCCEEDED(document->GetDocumentType(&type)) && type == voDocumentPart)
        {
            CComObject<CVoPart>* wrapper = nullptr;
            if (SUCCEEDED(CComObject<CVoPart>::CreateInstance(&wrapper)))
            {
                // The new wrapper has no references yet, so this pointer takes the first. The map
                // entry is made before Attach, so PartWrapper already finds the wrapper while
                // Attach runs.
                const CComPtr<CComObject<CVoPart>> held(wrapper);
                m_openParts[identity] = OpenPart{document, held};
                wrapper->Attach(this, document);
            }
        }
        // The host needs the current document to find the next one, so the result goes into a
        // separate pointer before the walk moves on.
        CComPtr<IModelDoc2> next;
        m_host->GetNextDocument(document, &next);
        document = next;
    }
}

void QELEngine::DetachAllParts()
{
    // Each detach erases its own entry: the walk takes the next entry first.
    for (auto entry = m_openParts.begin(); entry != m_openParts.end();)
    {
        // This reference keeps the wrapper alive while Detach removes the map entry that held it.
        const CComPtr<CComObject<CVoPart>> wrapper = entry->second.wrapper;
        ++entry;
        if (wrapper->Kind() == kPartDocumentKind)
            wrapper->Detach();
    }
}

// Harmless for a document with neither a state nor a wrapper. Erasing the entry may drop the last
// reference to the wrapper, so code running inside that wrapper needs a reference of its own.
void QELEngine::RemoveDocument(IModelDoc2* document)
{
    const CComPtr<IUnknown> identity = IdentityOf(document);
    m_docStates.erase(identity);
    const auto found = m_openParts.find(identity);
    if (found != m_openParts.end())
        m_openParts.erase(found);
}

CComPtr<IModelDoc2> QELEngine::ActiveDocument() const
{
    CComPtr<IModelDoc2> document;
    if (m_host)
        m_host->GetActiveDocument(&document);
    return document;
}

// The pointer leads into the map: adding other documents leaves it valid, removing this one does
// not.
QELDocState* QELEngine::DocumentState(IModelDoc2* document)
{
    const auto found = m_docStates.find(IdentityOf(document));
    return found != m_docStates.end() ? &found->second : nullptr;
}

QELDocState* QELEngine::ActiveDocumentState()
{
    const CComPtr<IModelDoc2> document = ActiveDocument();
    return document ? DocumentState(document) : nullptr;
}

// The returned pointer carries no reference of its own; the map entry keeps the wrapper alive.
CVoPart* QELEngine::PartWrapper(IModelDoc2* document) const
{
    const auto found = m_openParts.find(IdentityOf(document));
    return found != m_openParts.end() ? found->second.wrapper.p : nullptr;
}

void QELEngine::ReadDocumentUnits(IModelDoc2* document)
{
    // These values stand when the host's calls fail without writing: unit 0 and two decimals.
    LONG lengthUnit = 0;
    LONG lengthDecimals = 2;
    LONG angleUnit = 0;
    LONG angleDecimals = 2;
    document->GetLengthDisplay(&lengthUnit, &lengthDecimals);
    document->GetAngleDisplay(&angleUnit, &angleDecimals);
    m_params.SetDocumentUnits(lengthUnit, lengthDecimals, angleUnit, angleDecimals);
}

HRESULT QELEngine::OnDocumentOpened(BSTR fileName)
{
    if (m_resultClient)
        m_resultClient->ClearResultView();
    // The event's name belongs to the caller, so it is converted here without being freed, unlike
    // in NarrowName.
    const std::string name = win32::toUtf8(std::wstring(
        fileName != nullptr ? fileName : L"", fileName != nullptr ? SysStringLen(fileName) : 0));
    WrapOpenParts(&name);
    return S_OK;
}

HRESULT QELEngine::OnHostNotify2()
{
    if (m_resultClient)
        m_resultClient->ClearResultView();
    return S_OK;
}

HRESULT QELEngine::OnHostNotify4(LONG)
{
    return OnHostNotify2();
}

HRESULT QELEngine::OnHostNotify12()
{
    return OnHostNotify2();
}

HRESULT QELEngine::OnActiveDocumentChanged()
{
    // The finding on display belongs to the document that was active.
    ClearDisplayFinding();
    if (!m_resultClient)
        return S_OK;
    m_resultClient->ClearResultView();
    const CComPtr<IModelDoc2> document = ActiveDocument();
    if (!document)
        return S_OK;
    if (HasPane())
    {
        if (!IsActiveDocumentPart())
        {
            // For a document that is not a part the pane is only hidden, not closed, and comes
            // back when a part becomes active.
            m_resultClient->EnableRunButton(false);
            m_taskPaneView->HideView();
            return S_OK;
        }
        m_taskPaneView->ShowView();
    }
    // Read before the branch below, because a newly made state copies its units from m_params.
    ReadDocumentUnits(document);

    if (QELDocState* state = DocumentState(document))
    {
        // A document seen before brings back its own limits, pane mode and results in place of
        // those of the document just left.
        m_params.Restore(state->params);
        if (HasPane() && m_resultClient)
        {
            m_taskPaneView->ShowView();
            ShowParameters();
            m_resultClient->EnableRunButton(true);
            SetResultPaneMode(state->paneMode);
            if (!state->results.empty())
            {
                m_resultClient->ShowResults(state->results);
                m_resultClient->m_resultsShown = 1;
            }
            else
            {
                m_resultClient->m_resultsShown = 0;
            }
        }
    }
    else
    {
        // A document seen for the first time inherits the limits now in use. Its history starts as
        // clean, or as clean then changed when it already has unsaved changes, so later steps have
        // a base to compare with.
        QELDocState made;
        made.params = m_params.Copy();
        made.lengthUnit = m_params.LengthUnit();
        made.angleUnit = m_params.AngleUnit();
        made.history.push_back(QELDocClean);
        VARIANT_BOOL unsaved = VARIANT_FALSE;
        if (SUCCEEDED(document->GetUnsavedChanges(&unsaved)) && unsaved != VARIANT_FALSE)
            made.history.push_back(QELDocChanged);
        m_docStates[IdentityOf(document)] = std::move(made);
        if (HasPane() && m_resultClient)
        {
            // An open settings view stays open across the switch; otherwise the pane starts in
            // mode 0.
            SetResultPaneMode(m_settingsView == 1 ? 1 : 0);
            m_resultClient->EnableRunButton(true);
            m_resultClient->m_resultsShown = 0;
            ShowParameters();
        }
    }
    if (m_resultClient)
        m_resultClient->ActiveDocChangeNotify();
    return S_OK;
}

void QELEngine::OnPartClosing()
{
    if (!m_host)
        return;
    CComPtr<IModelDoc2> first;
    m_host->GetFirstDocument(&first);
    if (!first)
        return;
    // Only the presence of a second open document matters. With two or more, the pane stays and
    // returns to mode 0; with one, the session ends below.
    CComPtr<IModelDoc2> next;
    m_host->GetNextDocument(first, &next);
    if (next && m_resultClient)
    {
        if (HasPane())
        {
            m_resultClient->ClearResultView();
            m_resultClient->EnableRunButton(false);
            SetResultPaneMode(0);
        }
        return;
    }
    if (!next && m_resultClient && HasPane())
    {
        // The limits must be saved before the pane closes, because SaveRuleParameters writes only
        // while it is open. A run under way holds its own reference to the validator, so the reset
        // does not destroy it there.
        SaveRuleParameters();
        m_validator.reset();
        CloseResultPane();
        m_settingsView = 0;
    }
}

void QELEngine::NoteDocumentModified()
{
    const bool settingsShown = m_settingsView == 1;
    // Mode 3 is for shown results that the model has since moved away from. Changes made while a
    // run is under way do not switch the pane.
    if (HasPane() && m_resultClient && m_resultClient->m_resultsShown != 0 && !m_running)
        SetResultPaneMode(3);
    // Puts the settings mark back, whatever the mode switch did to it.
    if (settingsShown)
        m_settingsView = 1;
    QELDocState* state = ActiveDocumentState();
    if (state == nullptr || state->history.empty())
        return;
    // From a history of clean, the first change gives clean, changed; the second gives clean,
    // changed, changed; a third adds nothing.
    std::vector<int>& history = state->history;
    // At most two changes end the history: enough to tell a change after a run from an undo.
    if (history.back() != QELDocChanged ||
        (history.size() > 1 && history[history.size() - 2] != QELDocChanged))
        history.push_back(QELDocChanged);
}

void QELEngine::NoteDocumentCheckpoint()
{
    QELDocState* state = ActiveDocumentState();
    // Repeated checkpoints leave a single clean entry, and an empty history stays empty.
    if (state != nullptr && !state->history.empty() && state->history.back() != QELDocClean)
        state->history.push_back(QELDocClean);
}

// Decides from the entries before the last one; the last itself is never read. Too short a history
// gives kNoMode.
int QELEngine::ModeFromHistory(const std::vector<int>& history)
{
    const std::size_t n = history.size();
    if (n < 2)
        return kNoMode;
    // e1 is the last entry, e2 the one before it, and so on.
    const auto entry = [&](std::size_t k) { return history[n - k]; };
    switch (entry(2))
    {
    case QELDocRunCompleted:
        if (n < 3)
            return kNoMode;
        // Changed, run completed, changed gives mode 3, as the run followed a change; clean, run
        // completed, changed gives no mode.
        return entry(3) == QELDocChanged ? 3 : kNoMode;
    case QELDocChanged:
        if (n < 4)
            return kNoMode;
        // Changed, run completed, changed, changed has a change fourth from the end and gives mode
        // 3.
        if (entry(4) == QELDocChanged)
            return 3;
        // Clean, run completed, changed, changed has clean in fourth place and gives mode 2, the
        // mode InvokeValidator sets for results.
        if (entry(4) == QELDocClean || entry(4) == QELDocRunCompleted)
            return 2;
        return kNoMode;
    default:
        return kNoMode;
    }
}

void QELEngine::UpdateModeFromHistory()
{
    const QELDocState* state = ActiveDocumentState();
    if (state == nullptr)
        return;
    const int mode = ModeFromHistory(state->history);
    // When the history calls for no mode the pane stays as it is.
    if (mode != kNoMode)
        SetResultPaneMode(mode);
}

void QELEngine::OnDocumentUnitsChanged()
{
    const CComPtr<IModelDoc2> document = ActiveDocument();
    if (!document)
        return;
    // The units are taken over even without a pane; the limit fields are rewritten only when there
    // is one to show them.
    ReadDocumentUnits(document);
    if (HasPane())
        m_params.ShowRuleParameters(FieldWindows());
}
