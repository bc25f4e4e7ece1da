// The add-in object the host creates: it connects to the host and disconnects from it,
// puts the product's menu item into the host's menu and loads the language module that
// serves the add-in's texts. Every call arrives on the host's user-interface thread.
#pragma once

#include "Halcyra.h"
#include "QELDocState.h"
#include "QELJournal.h"
#include "QELValidator.h"
#include "RuleParamSet.h"

#include <VoPublished.h>
#include <afx.h>
#include <atlcom.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CAddinPMPage;
class CTaskPane;
class CVoPart;
class QELResult;
class QELResultClient;
class QELResultSet;

// The add-in's sink identifier of the host's application events.
inline constexpr UINT kHostEventsSinkId = 114;

class QELEngine : public CComObjectRootEx<CComSingleThreadModel>,
                  public CComCoClass<QELEngine, &CLSID_QELEngine>,
                  public IConnectionPointContainerImpl<QELEngine>,
                  public IDispatchImpl<IVoAddin, &__uuidof(IVoAddin), &LIBID_VOPublished, 1, 0>,
                  public IDispatchImpl<IQELEngine, &__uuidof(IQELEngine), &LIBID_HALCYRALib,
                                       kHalcyraLibMajor, kHalcyraLibMinor>,
                  public IDispEventImpl<kHostEventsSinkId, QELEngine, &__uuidof(DVortellEvents),
                                        &LIBID_VOPublished, 0, 0>
{
public:
    DECLARE_REGISTRY_CLASS(L"QELEngine Class", L"Halcyra.QELEngine.1", L"Halcyra.QELEngine",
                           nullptr, nullptr, L"Apartment", true)

    BEGIN_COM_MAP(QELEngine)
    COM_INTERFACE_ENTRY(IVoAddin)
    COM_INTERFACE_ENTRY(IQELEngine)
    COM_INTERFACE_ENTRY2(IDispatch, IQELEngine)
    COM_INTERFACE_ENTRY(IConnectionPointContainer)
    END_COM_MAP()

    BEGIN_CONNECTION_POINT_MAP(QELEngine)
    END_CONNECTION_POINT_MAP()

    BEGIN_SINK_MAP(QELEngine)
    SINK_ENTRY_EX(kHostEventsSinkId, __uuidof(DVortellEvents), 11, &QELEngine::OnDocumentOpened)
    SINK_ENTRY_EX(kHostEventsSinkId, __uuidof(DVortellEvents), 5,
                  &QELEngine::OnActiveDocumentChanged)
    SINK_ENTRY_EX(kHostEventsSinkId, __uuidof(DVortellEvents), 2, &QELEngine::OnHostNotify2)
    SINK_ENTRY_EX(kHostEventsSinkId, __uuidof(DVortellEvents), 4, &QELEngine::OnHostNotify4)
    SINK_ENTRY_EX(kHostEventsSinkId, __uuidof(DVortellEvents), 12, &QELEngine::OnHostNotify12)
    END_SINK_MAP()

    QELEngine();
    virtual ~QELEngine();

    STDMETHOD(ConnectToHost)(IDispatch* host, LONG cookie, VARIANT_BOOL* connected) override;
    STDMETHOD(DisconnectFromHost)(VARIANT_BOOL* disconnected) override;

    // The check run of the active part through the pane (QELEngineCheckRun.cpp): S_OK when it
    // showed results or did nothing, S_FALSE when it ended without results.
    STDMETHOD(InvokeValidator)() override;
    // IQELEngine (QELEngineAutomation.cpp).
    STDMETHOD(DisplayPMP)() override;
    // The settings/back button (QELEnginePane.cpp): the settings view, or back to what the
    // document calls for.
    STDMETHOD(StartConfigurator)() override;
    STDMETHOD(InvokeHelp)() override;
    STDMETHOD(InvokeAbout)() override;
    STDMETHOD(InvokeOptions)() override;
    STDMETHOD(ModifyModelViewForQEL)() override;
    STDMETHOD(RestoreModelView)() override;
    // The menu command (QELEnginePane.cpp): shows the pane, creating it with the control
    // when there is none.
    STDMETHOD(StartQelvane)() override;
    STDMETHOD(SetPartType)(BSTR iStrPartType) override;
    STDMETHOD(HelpErrCallback)
    (LONG mainProduct, BSTR helpFile, LONG helpTopic, BSTR topicFile) override;
    // The pane's help command: a journal line, then the host's help command, or the help
    // file through HTML Help when the host leaves it to the add-in.
    void ShowHelp();

    // Hands the journal line of a kind (QELJournal.h) to the host's journal, when it has one.
    void WriteJournal(int kind);
    // Writes the results dump of the result sets beside the active part's file; E_FAIL when
    // the part has no path or the file cannot be written.
    HRESULT DumpResults(const std::vector<const QELResultSet*>& sets);

    void AddMenus();
    void RemoveMenus();
    void LoadLanguageResources();
    void RestoreInitialResources();
    // The major version of the host's type library every event sink of the add-in reads
    // its handlers' parameter types from: the host's major revision from 34 on, else 0
    // (the newest the host registered).
    int EventTypeLibraryVersion() const;
    bool IsActiveDocumentPart();
    virtual HRESULT QueryActiveDocIsPart(int* isPart);

    // The host's application events (QELEngineDocuments.cpp).
    virtual HRESULT OnDocumentOpened(BSTR fileName);
    virtual HRESULT OnActiveDocumentChanged();
    virtual HRESULT OnHostNotify2();
    virtual HRESULT OnHostNotify4(LONG preference);
    virtual HRESULT OnHostNotify12();

    // Wraps every open part not yet wrapped; detaches every part wrapper.
    void AttachOpenParts();
    void DetachAllParts();
    // Forgets a document's saved state and its wrapper.
    void RemoveDocument(IModelDoc2* document);
    // The steps of a part's events.
    void OnPartClosing();
    void NoteDocumentModified();
    void UpdateModeFromHistory();
    void NoteDocumentCheckpoint();
    void OnDocumentUnitsChanged();
    // The pane mode a document's history calls for when the user steps the model back;
    // kNoMode when it calls for none.
    static constexpr int kNoMode = -1;
    static int ModeFromHistory(const std::vector<int>& history);

    // The finding that model views draw when they redraw; its set keeps it alive. Cleared
    // when the active document changes.
    static void SetDisplayFinding(std::shared_ptr<QELResultSet> set, QELResult* finding);
    static void ClearDisplayFinding();
    static QELResult* DisplayFinding();
    HRESULT DisplaySelectedFinding();

    CComPtr<IModelDoc2> ActiveDocument() const;
    // The saved state of a document, of the active one; null when it has none.
    QELDocState* DocumentState(IModelDoc2* document);
    QELDocState* ActiveDocumentState();
    // The wrapper of an open part; null when it is not wrapped.
    CVoPart* PartWrapper(IModelDoc2* document) const;
    std::size_t WrappedPartCount() const { return m_openParts.size(); }

    // The task pane and its modes (QELEnginePane.cpp).
    void LoadResultCaptions();
    void SetResultPaneMode(int mode);
    void RefreshPaneMode();
    void RefreshActiveDocument();
    // Closes the pane and deletes the result client.
    void CloseResultPane();
    // The pane's close button: saves the limits, closes the pane, detaches the parts.
    void CloseSession();
    // The host destroyed the pane: the next start makes it anew.
    void ForgetTaskPane();
    void ResetRuleParameters();
    // Writes the block into the registry; only while the pane is open, since closing the
    // pane saved it.
    void SaveRuleParameters();
    // The active part's copy of the limits and process, null without the pane or a saved
    // state for the active document.
    RuleParamCopy* ActivePartCopy();
    // Write one limit, by its pane field, or the process into the active part's copy.
    void StoreParamInDocState(int editId, double value);
    void StoreProcessInDocState();
    // The pane's link to the standards checker beside the add-in.
    void OpenStandardsChecker();
    bool HasPane() const;
    int SettingsView() const { return m_settingsView; }
    QELResultClient* ResultClient() const { return m_resultClient.get(); }
    IVoTaskpaneView* TaskPaneView() const { return m_taskPaneView; }
    void SetRunning(bool running) { m_running = running; }

    HMODULE LanguageModule() const { return m_languageModule; }
    const CString& LanguageFolder() const { return m_languageFolder; }
    // The cookie the host gave in ConnectToHost.
    LONG Cookie() const { return m_cookie; }
    const CString& HostLanguage() const { return m_hostLanguage; }
    int HostMajorRevision() const { return m_hostMajorRevision; }
    IVortell* Host() const { return m_host; }
    // The user's rule limits, process and standard-drill texts.
    RuleParamSet& Params() { return m_params; }
    // The major revision of the host's revision text as it is now; 0 without a host.
    int GetHostMajorRevision();
    // The parameter panels (QELEngineParameters.cpp): the limits and the process shown in
    // the pane, a field the user left, a step of an up-down control, a process click, the
    // help pop-up of a field or of the Run and Back buttons (the flag is not used).
    void ShowRuleParameters();
    void ShowProcessSelection();
    void EnableTurningFields(BOOL enable);
    void ValidateParameterField(int fieldId);
    void OnParameterSpin(int fieldId, BOOL increase);
    void OnProcessRadioButton(int radioId);
    void ShowParameterHelp(int controlId, BOOL settings);
    // The result tree's tooltip of an item, and taking it down; only with a host.
    void ShowResultTooltip(LONGLONG item, BOOL findingTooltips);
    void RemoveResultTooltip();
    // The pane's Edit command: the dialog of the standard hole-size tables.
    void EditStandardHoleSizes();
    // Whether the user is in the middle of a command on the active document, as the run
    // guard reads it; without a host or an active document nothing may act, so true.
    bool IsActiveDocumentBusy();
    IVoJournal* Journal() const { return m_journal; }

    // True once the user cancelled the check run under way: the run's callbacks ask it, and
    // asking dispatches the progress dialog's messages. False when no run is under way.
    virtual bool IsCheckCancelled();
    // What a check run takes from the engine: process, the active document's units, the
    // standard-drill texts and the limits of the process in the document's units.
    QELRunSettings RunSettings();
    // The engine's validator, made on first use and kept for later runs.
    std::shared_ptr<QELValidator> CheckValidator();
    // The result sets of the last run through InvokeValidator.
    const QELResultSetList& LastRunResults() const { return m_lastResults; }

    // The engine that added the menu item, for the texts of CLangResourceScope; null
    // before that and after the engine is gone.
    static QELEngine* ModuleEngine();

private:
    HRESULT AdviseHostEvents();
    // The seven values of a run's journal line for the chosen process.
    void ReadRunValues(JournalRunValues& values) const;
    void UnadviseHostEvents();
    // Wraps the open parts not yet wrapped; only the one of that file name when given.
    void WrapOpenParts(const std::string* fileName);
    void ReadDocumentUnits(IModelDoc2* document);
    void ReadActiveDocumentIntoPane();
    FieldWindowLookup FieldWindows();
    void ShowParameters();

    // Documents by their COM identity.
    struct IdentityLess
    {
        bool operator()(const CComPtr<IUnknown>& a, const CComPtr<IUnknown>& b) const
        {
            return std::less<IUnknown*>()(a.p, b.p);
        }
    };
    struct OpenPart
    {
        CComPtr<IModelDoc2> document;
        CComPtr<CComObject<CVoPart>> wrapper;
    };

    CComPtr<IVortell> m_host;
    // Made by the first DisplayPMP; the engine holds one reference.
    CComObject<CAddinPMPage>* m_samplePage = nullptr;
    LONG m_cookie = 0;
    int m_hostMajorRevision = 0;
    CComPtr<IVoJournal> m_journal;
    bool m_running = false;
    bool m_hostEventsAdvised = false;
    HINSTANCE m_initialResourceHandle = nullptr;
    HMODULE m_languageModule = nullptr;
    CString m_hostLanguage;
    CString m_modulePath;
    CString m_languageFolder;

    RuleParamSet m_params;
    // Made by the first run; shared so that closing the pane inside a run (through the
    // progress dialog's pump) leaves the run's validator alive until the run has unwound.
    std::shared_ptr<QELValidator> m_validator;
    QELResultSetList m_lastResults;
    int m_settingsView = 0;

    std::map<CComPtr<IUnknown>, OpenPart, IdentityLess> m_openParts;
    std::map<CComPtr<IUnknown>, QELDocState, IdentityLess> m_docStates;
    CComPtr<IVoTaskpaneView> m_taskPaneView;
    CComPtr<CComObject<CTaskPane>> m_taskPaneSink;
    std::unique_ptr<QELResultClient> m_resultClient;
};
