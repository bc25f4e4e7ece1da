// The engine following the host's parts: wrappers per part and view, each part's saved
// state and its history, and parts and views closed from inside their own events.
#include <CActiveDocGuard.h>
#include <CQELResultEventSink.h>
#include <CVoPart.h>
#include <QELEngine.h>
#include <QELResultClient.h>

#include <AddinPaneTest.h>
#include <VoDisplay.h>
#include <atlcom.h>
#include <objbase.h>
#include <vortell/DocumentControl.h>
#include <vortell/HostControl.h>
#include <vortell/HostDiagnostics.h>
#include <win32/observe.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <uidriver/WindowSearch.h>

namespace
{
TEST(DocumentHistory, TheModeAStepBackCallsForFollowsTheHistoryTable)
{
    constexpr int none = QELEngine::kNoMode;
    const struct
    {
        std::vector<int> history;
        int mode;
    } cases[] = {
        {{}, none},
        {{1}, none},
        {{1, 2}, none},             // e2 = 1
        {{3, 2}, none},             // e2 = 3 without an e3
        {{2, 3, 2}, 3},             // e2 = 3, e3 = 2
        {{1, 3, 2}, none},          // e2 = 3, e3 = 1
        {{3, 3, 2}, none},          // e2 = 3, e3 other
        {{1, 2, 2}, none},          // e2 = 2, fewer than four entries
        {{2, 1, 2, 2}, 3},          // e2 = 2, e4 = 2
        {{1, 2, 2, 2}, 2},          // e4 = 1
        {{1, 3, 2, 1}, 2},          // e4 = 3
        {{1, 3, 2, 2, 2}, 2},       // a run and three changes: e4 = 3
        {{1, 3, 2, 2, 1, 2}, none}, // saved after the changes: e2 = 1
        {{7, 1, 2, 2}, none},       // e4 other
        {{1, 1, 1, 3}, none},       // e2 = 1
    };
    for (const auto& c : cases)
    {
        std::string text;
        for (int entry : c.history)
            text += std::to_string(entry) + ' ';
        EXPECT_EQ(QELEngine::ModeFromHistory(c.history), c.mode) << text;
    }
}

// Records a part document's destroy event and can act inside it.
class PartListener
    : public CComObjectRootEx<CComSingleThreadModel>,
      public IUnknown,
      public IDispEventImpl<9, PartListener, &__uuidof(DPartDocEvents), &LIBID_VOPublished>
{
public:
    BEGIN_COM_MAP(PartListener)
    COM_INTERFACE_ENTRY(IUnknown)
    END_COM_MAP()

    BEGIN_SINK_MAP(PartListener)
    SINK_ENTRY_EX(9, __uuidof(DPartDocEvents), voPartEventDestroying, &PartListener::OnDestroying)
    END_SINK_MAP()

    HRESULT OnDestroying()
    {
        if (auto action = std::exchange(m_inHandler, nullptr))
            action();
        return S_OK;
    }

    std::function<void()> m_inHandler;
};

// Two copies of the block part that the tests open, connect to and open the pane over.
class DocumentTracking : public qelvane::test::AddinPaneTest<QELEngine>
{
protected:
    DocumentTracking() : AddinPaneTest("tracking") {}

    void TearDown() override
    {
        ReleaseEngine();
        m_first.Release();
        m_second.Release();
        AddinPaneTest::TearDown();
    }

    int ActiveView() { return m_engine->ResultClient()->GetActiveView(); }

    CComPtr<IModelDoc2> Open(const std::filesystem::path& source, const char* name)
    {
        const auto path = m_parts.path() / name;
        std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing);
        CComPtr<IModelDoc2> document;
        EXPECT_EQ(m_host->OpenPart(path.wstring().c_str(), &document), S_OK);
        return document;
    }

    void OpenTwo()
    {
        m_first = Open(QELVANE_BLOCK_PART, "first.json");
        m_second = Open(QELVANE_BLOCK_PART, "second.json");
        ASSERT_TRUE(m_first && m_second);
    }

    static std::wstring WindowText(HWND window)
    {
        wchar_t text[128] = {};
        GetWindowTextW(window, text, 128);
        return text;
    }

    // The host closes the add-in and starts it again, as a new host session would; the
    // registry stays.
    void NextSession()
    {
        ReleaseEngine();
        ASSERT_EQ(CComObject<QELEngine>::CreateInstance(&m_engine), S_OK);
        m_engine->AddRef();
        Connect();
    }

    std::vector<int> History(IModelDoc2* document)
    {
        const QELDocState* state = m_engine->DocumentState(document);
        return state != nullptr ? state->history : std::vector<int>{99};
    }

    CComPtr<IModelDoc2> m_first;
    CComPtr<IModelDoc2> m_second;
};

TEST_F(DocumentTracking, PartsAreWrappedOnConnectingAndOnOpeningWithTheirViews)
{
    m_first = Open(QELVANE_BLOCK_PART, "first.json");
    Connect();
    EXPECT_EQ(m_engine->WrappedPartCount(), 1u);
    m_second = Open(QELVANE_BLOCK_PART, "second.json");
    EXPECT_EQ(m_engine->WrappedPartCount(), 2u);
    CComPtr<IVoModelView> view;
    ASSERT_EQ(vortell::GetDocumentControl(m_first)->OpenModelView(&view), S_OK);
    // A view opened later is not followed until the part is wrapped again.
    ASSERT_NE(m_engine->PartWrapper(m_first), nullptr);
    EXPECT_EQ(m_engine->PartWrapper(m_first)->ViewCount(), 1u);

    // Closing a view and then the part lets go of their wrappers.
    CComPtr<IVoModelView> first;
    ASSERT_EQ(m_first->GetFirstModelView(&first), S_OK);
    ASSERT_EQ(vortell::GetDocumentControl(m_first)->CloseModelView(first), S_OK);
    EXPECT_EQ(m_engine->PartWrapper(m_first)->ViewCount(), 0u);
    ASSERT_EQ(m_host->CloseDocument(m_first), S_OK);
    EXPECT_EQ(m_engine->PartWrapper(m_first), nullptr);
    EXPECT_EQ(m_engine->WrappedPartCount(), 1u);
}

TEST_F(DocumentTracking, EachPartKeepsItsHistoryAsItIsChangedSavedAndUndone)
{
    Connect();
    OpenTwo();
    OpenPane();
    vortell::DocumentControl& second = *vortell::GetDocumentControl(m_second);
    // A state is made the first time a part becomes active while the pane is open.
    EXPECT_EQ(m_engine->DocumentState(m_second), nullptr);
    ASSERT_EQ(m_host->ActivateDocument(m_first), S_OK);
    EXPECT_EQ(History(m_first), std::vector<int>{1});
    // A part's events count for the active part's state.
    ASSERT_EQ(second.ChangeModel(), S_OK);
    ASSERT_EQ(m_host->ActivateDocument(m_second), S_OK);
    EXPECT_EQ(History(m_second), (std::vector<int>{1, 2}));

    const struct
    {
        const char* action;
        std::function<HRESULT()> act;
        std::vector<int> history;
    } steps[] = {
        {"change", [&] { return second.ChangeModel(); }, {1, 2, 2}},
        {"change again: two changes at most", [&] { return second.ChangeModel(); }, {1, 2, 2}},
        {"property", [&] { return second.EditProperty(L"Material"); }, {1, 2, 2}},
        {"save", [&] { return second.Save(); }, {1, 2, 2, 1}},
        {"save again", [&] { return second.Save(); }, {1, 2, 2, 1}},
        {"change", [&] { return second.ChangeModel(); }, {1, 2, 2, 1, 2}},
        {"undo keeps the history", [&] { return second.UndoChange(); }, {1, 2, 2, 1, 2}},
    };
    for (const auto& step : steps)
    {
        ASSERT_EQ(step.act(), S_OK) << step.action;
        EXPECT_EQ(History(m_second), step.history) << step.action;
    }
    EXPECT_EQ(History(m_first), (std::vector<int>{1, 2}));

    // Units changed by the user reach the engine's block for the active part.
    ASSERT_EQ(second.SetUnits(voLengthInch, 4, voAngleDegrees, 1), S_OK);
    EXPECT_EQ(m_engine->Params().LengthUnit(), voLengthInch);
    EXPECT_EQ(m_engine->Params().LengthDecimals(), 4);

    // Closing forgets the part's state.
    ASSERT_EQ(m_host->CloseDocument(m_second), S_OK);
    EXPECT_EQ(m_engine->DocumentState(m_second), nullptr);
}

TEST_F(DocumentTracking, EachPartKeepsItsOwnLimitsAndProcess)
{
    Connect();
    OpenTwo();
    OpenPane();
    ASSERT_EQ(m_host->ActivateDocument(m_first), S_OK);
    ASSERT_EQ(m_host->ActivateDocument(m_second), S_OK);
    // The user's choice for the second part goes into its copy as it is accepted.
    m_engine->Params().SetLimit(0, 4.5);
    m_engine->StoreParamInDocState(7072, 4.5);
    m_engine->StoreParamInDocState(7073, 9.0); // not a limit's field: nothing stored
    m_engine->Params().SetProcessFlags(0, 1, 0);
    m_engine->StoreProcessInDocState();

    const struct
    {
        IModelDoc2* document;
        double limit;
        int sheetMetal;
    } switches[] = {
        {m_first, 2.75, 0},
        {m_second, 4.5, 1},
        {m_first, 2.75, 0},
    };
    for (const auto& s : switches)
    {
        ASSERT_EQ(m_host->ActivateDocument(s.document), S_OK);
        EXPECT_DOUBLE_EQ(m_engine->Params().Limit(0), s.limit);
        EXPECT_EQ(m_engine->Params().SheetMetal(), s.sheetMetal);
        EXPECT_EQ(WindowText(m_engine->ResultClient()->PaneWindow(7072)),
                  m_engine->Params().FieldText(0, s.limit).GetString());
    }
    const RuleParamCopy& second = m_engine->DocumentState(m_second)->params;
    EXPECT_DOUBLE_EQ(second.limits[1], 75.0);

    // Without the pane nothing is kept in any part's copy.
    m_engine->CloseSession();
    ASSERT_EQ(m_host->ActivateDocument(m_first), S_OK);
    m_engine->StoreParamInDocState(7072, 8.0);
    EXPECT_EQ(m_engine->ActivePartCopy(), nullptr);
}

TEST_F(DocumentTracking, APartClosedFromItsOwnDestroyEventAndAViewFromItsOwnAreSafe)
{
    Connect();
    OpenTwo();
    // The host fires the engine's wrapper and this listener; the listener closes the part
    // again and a view of the other part from inside the event.
    CComObject<PartListener>* listener = nullptr;
    ASSERT_EQ(CComObject<PartListener>::CreateInstance(&listener), S_OK);
    CComPtr<CComObject<PartListener>> held(listener);
    ASSERT_EQ(listener->DispEventAdvise(m_first), S_OK);
    CComPtr<IVoModelView> otherView;
    ASSERT_EQ(m_second->GetFirstModelView(&otherView), S_OK);
    listener->m_inHandler = [&]
    {
        EXPECT_EQ(m_host->CloseDocument(m_first), S_OK);
        EXPECT_EQ(vortell::GetDocumentControl(m_second)->CloseModelView(otherView), S_OK);
    };
    ASSERT_EQ(m_host->CloseDocument(m_first), S_OK);
    EXPECT_EQ(m_engine->PartWrapper(m_first), nullptr);
    ASSERT_NE(m_engine->PartWrapper(m_second), nullptr);
    EXPECT_EQ(m_engine->PartWrapper(m_second)->ViewCount(), 0u);
    listener->DispEventUnadvise(m_first);

    // The last part closes with the engine still connected; disconnecting finds nothing.
    ASSERT_EQ(m_host->CloseDocument(m_second), S_OK);
    EXPECT_EQ(m_engine->WrappedPartCount(), 0u);
}

TEST_F(DocumentTracking, DisconnectingDetachesEveryPartAndTheirViews)
{
    Connect();
    OpenTwo();
    OpenPane();
    ASSERT_EQ(m_host->ActivateDocument(m_first), S_OK);
    EXPECT_EQ(m_engine->WrappedPartCount(), 2u);
    VARIANT_BOOL done = VARIANT_FALSE;
    m_engine->DisconnectFromHost(&done);
    EXPECT_EQ(m_engine->WrappedPartCount(), 0u);
    EXPECT_EQ(m_engine->DocumentState(m_first), nullptr);
    // Events after disconnecting reach nobody.
    ASSERT_EQ(vortell::GetDocumentControl(m_first)->ChangeModel(), S_OK);
}
} // namespace

namespace
{
using TaskPane = DocumentTracking;

TEST_F(TaskPane, TheMenuCommandMakesThePaneOnceAndAgainAfterItWasClosedOrDestroyed)
{
    Connect();
    OpenTwo();
    vortell::HostControl& host = *vortell::GetHostControl(m_host);
    OpenPane();
    ASSERT_EQ(host.TaskpaneViews().size(), 1u);
    EXPECT_TRUE(host.TaskpaneViews()[0].controlActive);
    EXPECT_TRUE(host.TaskpaneViews()[0].visible);
    EXPECT_EQ(ActiveView(), 0);
    const HWND run = reinterpret_cast<HWND>(
        static_cast<INT_PTR>(m_engine->ResultClient()->Driver()->GetRunButtonHandle()));
    EXPECT_TRUE(IsWindowEnabled(run));

    // A second start only shows the pane.
    QELResultClient* client = m_engine->ResultClient();
    OpenPane();
    EXPECT_EQ(host.TaskpaneViews().size(), 1u);
    EXPECT_EQ(m_engine->ResultClient(), client);

    // The pane's close button: pane and client gone, parts detached.
    m_engine->CloseSession();
    EXPECT_TRUE(host.TaskpaneViews().empty());
    EXPECT_EQ(m_engine->ResultClient(), nullptr);
    EXPECT_EQ(m_engine->WrappedPartCount(), 0u);
    OpenPane();
    EXPECT_EQ(host.TaskpaneViews().size(), 1u);
    EXPECT_EQ(m_engine->WrappedPartCount(), 2u);

    // The host destroys the pane: the engine forgets it and the next start makes it anew.
    ASSERT_EQ(m_engine->TaskPaneView()->DeleteView(), S_OK);
    EXPECT_EQ(m_engine->TaskPaneView(), nullptr);
    EXPECT_EQ(m_engine->ResultClient(), nullptr);
    EXPECT_TRUE(host.TaskpaneViews().empty());
    OpenPane();
    EXPECT_EQ(host.TaskpaneViews().size(), 1u);
}

TEST_F(TaskPane, WithoutItsControlThePaneIsClosedAgainAndTheStartFails)
{
    Connect();
    OpenTwo();
    const auto serverEntry = [](const char* name)
    {
        const HMODULE module = LoadLibraryW(PaneControlModule().wstring().c_str());
        EXPECT_NE(module, nullptr);
        const auto entry = reinterpret_cast<HRESULT (*)()>(GetProcAddress(module, name));
        EXPECT_NE(entry, nullptr);
        const HRESULT hr = entry != nullptr ? entry() : E_FAIL;
        FreeLibrary(module);
        return hr;
    };
    ASSERT_EQ(serverEntry("DllUnregisterServer"), S_OK);
    EXPECT_EQ(m_engine->StartQelvane(), E_FAIL);
    EXPECT_EQ(m_engine->TaskPaneView(), nullptr);
    EXPECT_EQ(m_engine->ResultClient(), nullptr);
    EXPECT_TRUE(vortell::GetHostControl(m_host)->TaskpaneViews().empty());

    ASSERT_EQ(serverEntry("DllRegisterServer"), S_OK);
    OpenPane();
    EXPECT_EQ(vortell::GetHostControl(m_host)->TaskpaneViews().size(), 1u);
}

TEST_F(TaskPane, ModesSwitchTheControlsViewAndAreKeptPerPart)
{
    Connect();
    OpenTwo();
    OpenPane();
    ASSERT_EQ(m_host->ActivateDocument(m_first), S_OK);
    QELDocState& state = *m_engine->DocumentState(m_first);
    state.outdated = 1;
    const struct
    {
        int mode;
        int view;
        int settingsFlag;
        int stored;
        int outdated;
    } cases[] = {
        {1, 1, 1, 1, 1}, // settings leave the outdated mark
        {3, 3, 0, 3, 1},  {2, 2, 0, 2, 0}, {3, 3, 0, 3, 1},
        {0, 0, 0, 0, 0},  {4, 0, 0, 0, 0}, // outside 0 to 3: nothing changes
        {-1, 0, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        m_engine->SetResultPaneMode(c.mode);
        EXPECT_EQ(ActiveView(), c.view) << c.mode;
        EXPECT_EQ(m_engine->SettingsView(), c.settingsFlag) << c.mode;
        EXPECT_EQ(state.paneMode, c.stored) << c.mode;
        EXPECT_EQ(state.outdated, c.outdated) << c.mode;
    }

    // The settings button twice: settings, then back to what the part calls for.
    m_engine->StartConfigurator();
    EXPECT_EQ(ActiveView(), 1);
    m_engine->StartConfigurator();
    EXPECT_EQ(ActiveView(), 0);

    // Each part brings back its own mode when it becomes active again.
    m_engine->SetResultPaneMode(2);
    ASSERT_EQ(m_host->ActivateDocument(m_second), S_OK);
    EXPECT_EQ(ActiveView(), 0);
    ASSERT_EQ(m_host->ActivateDocument(m_first), S_OK);
    EXPECT_EQ(ActiveView(), 2);
}

TEST_F(TaskPane, AChangeMarksShownResultsOutdatedUnlessARunIsWorking)
{
    Connect();
    OpenTwo();
    OpenPane();
    ASSERT_EQ(m_host->ActivateDocument(m_first), S_OK);
    QELDocState& state = *m_engine->DocumentState(m_first);
    vortell::DocumentControl& part = *vortell::GetDocumentControl(m_first);
    // What a completed run leaves: results shown, mode 2, a 3 in the history.
    state.results.push_back(nullptr);
    state.history.push_back(QELDocRunCompleted);
    m_engine->SetResultPaneMode(2);
    m_engine->ResultClient()->m_resultsShown = 1;

    m_engine->SetRunning(true);
    ASSERT_EQ(part.ChangeModel(), S_OK);
    EXPECT_EQ(ActiveView(), 2);
    m_engine->SetRunning(false);
    ASSERT_EQ(part.ChangeModel(), S_OK);
    ASSERT_EQ(part.ChangeModel(), S_OK);
    EXPECT_EQ(ActiveView(), 3);
    EXPECT_EQ(state.history, (std::vector<int>{1, 3, 2, 2}));
    EXPECT_EQ(state.outdated, 1);

    // Undoing back to the run's model: the history calls for the results again.
    ASSERT_EQ(part.UndoChange(), S_OK);
    EXPECT_EQ(ActiveView(), 2);

    // A change while the settings are shown: outdated view, and the settings flag stays so
    // that the next press of the button recomputes the mode.
    m_engine->SetResultPaneMode(1);
    ASSERT_EQ(part.ChangeModel(), S_OK);
    EXPECT_EQ(ActiveView(), 3);
    EXPECT_EQ(m_engine->SettingsView(), 1);
    m_engine->StartConfigurator();
    EXPECT_EQ(ActiveView(), 3);
    EXPECT_EQ(m_engine->SettingsView(), 0);
}

TEST_F(TaskPane, ClosingPartsClearsThePaneAndTheLastOneClosesIt)
{
    Connect();
    OpenTwo();
    OpenPane();
    ASSERT_EQ(m_host->ActivateDocument(m_first), S_OK);
    m_engine->SetResultPaneMode(2);
    ASSERT_EQ(m_host->CloseDocument(m_first), S_OK);
    ASSERT_NE(m_engine->ResultClient(), nullptr);
    EXPECT_EQ(ActiveView(), 0);
    ASSERT_EQ(m_host->CloseDocument(m_second), S_OK);
    EXPECT_EQ(m_engine->ResultClient(), nullptr);
    EXPECT_TRUE(vortell::GetHostControl(m_host)->TaskpaneViews().empty());
}

TEST_F(TaskPane, TheLimitsThePaneHeldWhenItClosedAreThereInTheNextSession)
{
    Connect();
    OpenTwo();
    OpenPane();
    ASSERT_EQ(m_host->ActivateDocument(m_first), S_OK);
    RuleParamSet* params = &m_engine->Params();
    params->SetLimit(0, 4.5);
    params->SetProcessFlags(0, 1, 0);
    m_engine->CloseSession();
    // With the pane closed nothing more is written, neither by disconnecting nor by the
    // engine's end.
    params->SetLimit(0, 6.0);
    NextSession();
    params = &m_engine->Params();
    EXPECT_DOUBLE_EQ(params->Limit(0), 2.75) << "loaded only with the pane";
    OpenPane();
    EXPECT_DOUBLE_EQ(params->Limit(0), 4.5);
    EXPECT_EQ(params->SheetMetal(), 1);

    // The host destroys the pane: what it held is kept as when its close button closed it.
    params->SetLimit(0, 5.5);
    ASSERT_EQ(m_engine->TaskPaneView()->DeleteView(), S_OK);
    NextSession();
    params = &m_engine->Params();
    OpenPane();
    EXPECT_DOUBLE_EQ(params->Limit(0), 5.5);

    // The last part closing closes the pane and keeps the limits.
    params->SetLimit(0, 3.5);
    ASSERT_EQ(m_host->CloseDocument(m_first), S_OK);
    ASSERT_EQ(m_host->CloseDocument(m_second), S_OK);
    ASSERT_EQ(m_engine->ResultClient(), nullptr);
    NextSession();
    params = &m_engine->Params();
    OpenPane();
    EXPECT_DOUBLE_EQ(params->Limit(0), 3.5);
}

TEST_F(TaskPane, PaneEventsReachTheEngineAndARunHoldsMostOfThemOff)
{
    Connect();
    OpenTwo();
    OpenPane();
    ASSERT_EQ(m_host->ActivateDocument(m_first), S_OK);
    vortell::HostControl& host = *vortell::GetHostControl(m_host);
    const HWND pane = host.TaskpaneViews()[0].window;
    m_engine->Params().SetLimit(0, 4.5);
    m_engine->StartConfigurator();
    const auto press = [&](int id)
    {
        const HWND button = uidriver::findDescendant(pane, id);
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(IsWindowVisible(button)) << id;
        m_driver.click(button);
        m_driver.pump();
    };
    const auto journalSince = [&](std::size_t start)
    {
        const auto lines = host.JournalLines();
        return std::vector<std::wstring>(lines.begin() + static_cast<std::ptrdiff_t>(start),
                                         lines.end());
    };
    win32::observe::clearHtmlHelpCalls();
    std::size_t journal = host.JournalLines().size();

    m_engine->ResultClient()->EventSink()->SetBusy(true);
    press(207);  // help
    press(7099); // reset
    press(206);  // close
    press(7061); // the logo
    press(7097); // sheet metal
    EXPECT_EQ(journalSince(journal),
              std::vector<std::wstring>{L"<QELVANE>CMD:OnQelvaneLogoOrLink </QELVANE>"})
        << "only the logo is heard during a run";
    EXPECT_TRUE(host.HelpCommands().empty());
    EXPECT_TRUE(win32::observe::takeHtmlHelpCalls().empty());
    EXPECT_DOUBLE_EQ(m_engine->Params().Limit(0), 4.5);
    EXPECT_EQ(m_engine->Params().SheetMetal(), 0);
    ASSERT_NE(m_engine->ResultClient(), nullptr);

    // The settings button during a run takes a pinned tooltip down and stays where it is.
    ASSERT_EQ(m_host->ShowPopupNote(10, 10, voNoteRight, CComBSTR(L"Finding"), CComBSTR(L"Text"),
                                    CComBSTR(L"")),
              S_OK);
    m_engine->ResultClient()->m_tooltipPinned = 1;
    press(218);
    EXPECT_EQ(m_engine->ResultClient()->m_tooltipPinned, 0);
    ASSERT_FALSE(host.PopupNotes().empty());
    EXPECT_TRUE(host.PopupNotes().back().removed);
    EXPECT_EQ(ActiveView(), 1);

    m_engine->ResultClient()->EventSink()->SetBusy(false);
    journal = host.JournalLines().size();
    press(207);
    EXPECT_EQ(journalSince(journal), std::vector<std::wstring>{L"<QELVANE>CMD:OnHelp </QELVANE>"});
    ASSERT_EQ(host.HelpCommands().size(), 1u);
    EXPECT_EQ(host.HelpCommands()[0].texts[2], L"207");
    press(7099);
    EXPECT_DOUBLE_EQ(m_engine->Params().Limit(0), 2.75);
    EXPECT_DOUBLE_EQ(m_engine->DocumentState(m_first)->params.limits[0], 2.75);
    EXPECT_FALSE(IsWindowVisible(uidriver::findDescendant(pane, 7099)));
    press(7097);
    EXPECT_EQ(m_engine->Params().SheetMetal(), 1);
    EXPECT_EQ(m_engine->DocumentState(m_first)->params.sheetMetal, 1);
}

TEST_F(TaskPane, SavingAPartPutsItsOwnAppearanceBack)
{
    Connect();
    OpenTwo();
    OpenPane();
    ASSERT_EQ(m_host->ActivateDocument(m_first), S_OK);
    vortell::DocumentControl& part = *vortell::GetDocumentControl(m_first);
    // The result display turns culling behind transparent faces off; its restore on.
    const auto culling = [&]
    {
        CComPtr<IVoDisplaySettings> settings;
        CComQIPtr<IVoDocumentDisplay>(m_first)->GetDisplaySettings(&settings);
        VARIANT_BOOL on = VARIANT_FALSE;
        settings->GetCullBehindTransparent(&on);
        return on;
    };
    const auto copy = m_parts.path() / "copy.json";
    const struct
    {
        const char* action;
        std::function<HRESULT()> save;
    } saves[] = {
        {"save", [&] { return part.Save(); }},
        {"save as", [&] { return part.SaveAs(copy.wstring()); }},
    };
    for (const auto& s : saves)
    {
        ASSERT_EQ(m_engine->ModifyModelViewForQEL(), S_OK);
        ASSERT_EQ(culling(), VARIANT_FALSE) << s.action;
        ASSERT_EQ(s.save(), S_OK) << s.action;
        EXPECT_EQ(culling(), VARIANT_TRUE) << s.action;
    }
}

TEST_F(TaskPane, ThePanesCloseButtonEndsTheSessionFromInsideItsOwnEvent)
{
    Connect();
    OpenTwo();
    OpenPane();
    const HWND pane = vortell::GetHostControl(m_host)->TaskpaneViews()[0].window;
    const HWND close = uidriver::findDescendant(pane, 206);
    ASSERT_NE(close, nullptr);
    m_driver.click(close);
    m_driver.pump();
    EXPECT_EQ(m_engine->ResultClient(), nullptr);
    EXPECT_TRUE(vortell::GetHostControl(m_host)->TaskpaneViews().empty());
    EXPECT_EQ(m_engine->WrappedPartCount(), 0u);
    OpenPane();
    EXPECT_EQ(ActiveView(), 0);
}
} // namespace

namespace
{
TEST_F(DocumentTracking, TheRunGuardLeavesTheDocumentItEnteredWhicheverIsActiveAtTheEnd)
{
    OpenTwo();
    vortell::DocumentControl& first = *vortell::GetDocumentControl(m_first);
    vortell::DocumentControl& second = *vortell::GetDocumentControl(m_second);
    {
        const CActiveDocGuard guard(m_host);
        EXPECT_EQ(second.GuardDepth(), 1);
        ASSERT_EQ(m_host->ActivateDocument(m_first), S_OK);
    }
    EXPECT_EQ(second.GuardDepth(), 0);
    EXPECT_EQ(first.GuardDepth(), 0);
    // The guarded document closed during the run: leaving it is harmless.
    {
        const CActiveDocGuard guard(m_host);
        EXPECT_EQ(first.GuardDepth(), 1);
        ASSERT_EQ(m_host->CloseDocument(m_first), S_OK);
    }
    // Without an active document there is nothing to guard.
    ASSERT_EQ(m_host->CloseDocument(m_second), S_OK);
    const CActiveDocGuard none(m_host);
}
} // namespace
