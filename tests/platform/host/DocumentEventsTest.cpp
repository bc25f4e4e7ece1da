// Part documents and their model views as the user works on them: the events each action
// fires, the document's state after it, and closing from inside the host's own events.
#include "HostTest.h"

#include <atlcom.h>
#include <vortell/DocumentControl.h>

#include <functional>
#include <vector>

namespace vortell::test
{
namespace
{
// Every event of the application, of one document and of its views, in one log.
class Recorder : public CComObjectRootEx<CComSingleThreadModel>,
                 public IUnknown,
                 public IDispEventImpl<1, Recorder, &__uuidof(DVortellEvents), &LIBID_VOPublished>,
                 public IDispEventImpl<2, Recorder, &__uuidof(DPartDocEvents), &LIBID_VOPublished>
{
public:
    using App = IDispEventImpl<1, Recorder, &__uuidof(DVortellEvents), &LIBID_VOPublished>;
    using Doc = IDispEventImpl<2, Recorder, &__uuidof(DPartDocEvents), &LIBID_VOPublished>;

    // The events do not come through this map but through the sink map below. Its first column
    // picks the base: 1 for the application's events, 2 for the document's, as in the first
    // argument of each IDispEventImpl. An entry under the wrong number would never be called.
    BEGIN_COM_MAP(Recorder)
    COM_INTERFACE_ENTRY(IUnknown)
    END_COM_MAP()

    BEGIN_SINK_MAP(Recorder)
    SINK_ENTRY_EX(1, __uuidof(DVortellEvents), voEventDocumentClosing, &Recorder::OnAppClosing)
    SINK_ENTRY_EX(1, __uuidof(DVortellEvents), voEventActiveDocumentChanged, &Recorder::OnActive)
    SINK_ENTRY_EX(2, __uuidof(DPartDocEvents), voPartEventModelChanged, &Recorder::OnChanged)
    SINK_ENTRY_EX(2, __uuidof(DPartDocEvents), voPartEventDestroying, &Recorder::OnDestroying)
    SINK_ENTRY_EX(2, __uuidof(DPartDocEvents), voPartEventRegenerated, &Recorder::OnRegenerated)
    SINK_ENTRY_EX(2, __uuidof(DPartDocEvents), voPartEventFileSaving, &Recorder::OnSaving)
    SINK_ENTRY_EX(2, __uuidof(DPartDocEvents), voPartEventUndone, &Recorder::OnUndone)
    SINK_ENTRY_EX(2, __uuidof(DPartDocEvents), voPartEventFileSaved, &Recorder::OnSaved)
    SINK_ENTRY_EX(2, __uuidof(DPartDocEvents), voPartEventPropertiesChanged, &Recorder::OnProperty)
    SINK_ENTRY_EX(2, __uuidof(DPartDocEvents), voPartEventUnitsChanged, &Recorder::OnUnits)
    SINK_ENTRY_EX(2, __uuidof(DPartDocEvents), voPartEventFileSavingAs, &Recorder::OnSavingAs)
    END_SINK_MAP()

    HRESULT OnAppClosing() { return Note(L"app closing"); }
    HRESULT OnActive() { return Note(L"app active"); }
    HRESULT OnChanged() { return Note(L"changed"); }
    HRESULT OnDestroying() { return Note(L"destroying"); }
    HRESULT OnRegenerated() { return Note(L"regenerated"); }
    // The folder is dropped from the path, since the tests compare whole log lines and save into a
    // folder that is not fixed.
    HRESULT OnSaving(BSTR path) { return Note(L"saving " + FileName(path)); }
    HRESULT OnUndone() { return Note(L"undone"); }
    HRESULT OnSaved(BSTR path) { return Note(L"saved " + FileName(path)); }
    HRESULT OnProperty(BSTR name) { return Note(L"property " + std::wstring(name)); }
    HRESULT OnUnits() { return Note(L"units"); }
    HRESULT OnSavingAs(BSTR path) { return Note(L"saving as " + FileName(path)); }

    // View recorders write here too, through m_log, which is what puts document and view events in
    // one order.
    std::vector<std::wstring> m_events;
    // Runs inside the handler of the next event noted, once.
    std::function<void(const std::wstring&)> m_inHandler;

private:
    static std::wstring FileName(BSTR path)
    {
        return std::filesystem::path(path).filename().wstring();
    }

    // The event is logged before the action runs, so events the action causes come after it in the
    // log.
    HRESULT Note(std::wstring event)
    {
        m_events.push_back(event);
        // The action is moved out before it is called. An event fired from inside it therefore
        // does not run it again, and it may put a new action in m_inHandler for the event after,
        // as the closing tests do.
        if (auto action = std::exchange(m_inHandler, nullptr))
            action(event);
        return S_OK;
    }
};

// One recorder listens to one view and puts the view's number in front of what it hears: "view 2
// drawn".
class ViewRecorder
    : public CComObjectRootEx<CComSingleThreadModel>,
      public IUnknown,
      public IDispEventImpl<3, ViewRecorder, &__uuidof(DModelViewEvents), &LIBID_VOPublished>
{
public:
    BEGIN_COM_MAP(ViewRecorder)
    COM_INTERFACE_ENTRY(IUnknown)
    END_COM_MAP()

    BEGIN_SINK_MAP(ViewRecorder)
    SINK_ENTRY_EX(3, __uuidof(DModelViewEvents), voViewEventOrientationChanged,
                  &ViewRecorder::OnTurned)
    SINK_ENTRY_EX(3, __uuidof(DModelViewEvents), voViewEventDestroying, &ViewRecorder::OnDestroying)
    SINK_ENTRY_EX(3, __uuidof(DModelViewEvents), voViewEventDrawn, &ViewRecorder::OnDrawn)
    END_SINK_MAP()

    HRESULT OnTurned() { return Note(L"turned"); }
    HRESULT OnDestroying() { return Note(L"destroying"); }
    HRESULT OnDrawn() { return Note(L"drawn"); }

    // Not owned: it points into the document recorder's m_events. It must be set before the first
    // event, and this recorder must not hear events once that one is gone.
    std::vector<std::wstring>* m_log = nullptr;
    LONG m_number = 0;
    std::function<void()> m_inHandler;

private:
    HRESULT Note(const std::wstring& event)
    {
        m_log->push_back(L"view " + std::to_wstring(m_number) + L" " + event);
        // The action may drop the test's reference to this very recorder. It lives in a local
        // while it runs, and no member is touched after it.
        if (auto action = std::exchange(m_inHandler, nullptr))
            action();
        return S_OK;
    }
};

// Two documents are open, but only the first has its events recorded. The second is there to be
// the other one: active in its place, left in the list, or owner of a foreign view.
class DocumentEvents : public HostTest
{
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // Both documents are opened before the recorder is connected, so the log starts empty,
        // without events from opening them. The first opened also comes first when the documents
        // are walked.
        m_first = Open(FixturePath("block-with-hole.json"));
        m_second = Open(FixturePath("ray-targets.json"));
        ASSERT_TRUE(m_first && m_second);
        CComObject<Recorder>* recorder = nullptr;
        ASSERT_EQ(CComObject<Recorder>::CreateInstance(&recorder), S_OK);
        // CreateInstance returns an object with a reference count of zero. This takes the first
        // reference, and must come before the connections below, which may add and release
        // references of their own.
        m_recorder = recorder;
        // Both event bases have a DispEventAdvise, so the call has to name the one it means.
        ASSERT_EQ(recorder->App::DispEventAdvise(m_app), S_OK);
        ASSERT_EQ(recorder->Doc::DispEventAdvise(m_first), S_OK);
        m_control = GetDocumentControl(m_first);
        ASSERT_NE(m_control, nullptr);
    }

    void TearDown() override
    {
        m_recorder->App::DispEventUnadvise(m_app);
        m_recorder->Doc::DispEventUnadvise(m_first); // fails harmlessly once closed
        // View recorders point into the log of m_recorder, so they are let go of first.
        m_views.clear();
        m_recorder.Release();
        m_first.Release();
        m_second.Release();
        HostTest::TearDown();
    }

    // Listens to every view of the first document, in the log of the document's events.
    void ListenToViews()
    {
        CComPtr<IVoModelView> view;
        // The walk ends at the first result other than S_OK. The next view goes into a pointer of
        // its own, because the current one is still needed as the argument and CComPtr expects to
        // be empty when its address is taken.
        for (HRESULT hr = m_first->GetFirstModelView(&view); hr == S_OK && view;)
        {
            CComObject<ViewRecorder>* recorder = nullptr;
            ASSERT_EQ(CComObject<ViewRecorder>::CreateInstance(&recorder), S_OK);
            m_views.emplace_back(recorder);
            // Log and number are filled in before the connection is made, so that even the first
            // event has both.
            recorder->m_log = &m_recorder->m_events;
            ASSERT_EQ(view->GetViewNumber(&recorder->m_number), S_OK);
            ASSERT_EQ(recorder->DispEventAdvise(view), S_OK);
            CComPtr<IVoModelView> next;
            hr = m_first->GetNextModelView(view, &next);
            view = next;
        }
    }

    // Hands over the log and leaves it empty, so a check sees just the events since the last call.
    // Calling it for no result clears the log.
    std::vector<std::wstring> Events() { return std::exchange(m_recorder->m_events, {}); }

    bool Unsaved()
    {
        // Starts as neither VARIANT_TRUE nor VARIANT_FALSE; if nothing is written, 7 counts as
        // unsaved.
        VARIANT_BOOL unsaved = 7;
        EXPECT_EQ(m_first->GetUnsavedChanges(&unsaved), S_OK);
        return unsaved != VARIANT_FALSE;
    }

    CComPtr<IModelDoc2> m_first;
    CComPtr<IModelDoc2> m_second;
    CComPtr<CComObject<Recorder>> m_recorder;
    std::vector<CComPtr<CComObject<ViewRecorder>>> m_views;
    DocumentControl* m_control = nullptr;
};

// The steps are one session, not separate cases: a row starts from the state the rows above left.
// The undo after the save, for instance, needs the property edit made before it, so rows cannot be
// moved or dropped alone.
TEST_F(DocumentEvents, UserActionsFireTheirEventsAndTrackUnsavedChanges)
{
    using Log = std::vector<std::wstring>;
    // The unsaved column follows the distance from the saved state. A change and its undo come
    // back to it, giving true and then false; after a save, an undo leads away from it and gives
    // true again.
    const struct
    {
        const char* action;
        std::function<HRESULT(DocumentControl&)> act;
        HRESULT result;
        Log events;
        bool unsaved;
    } steps[] = {
        {"change", [](DocumentControl& c) { return c.ChangeModel(); }, S_OK, {L"changed"}, true},
        {"undo", [](DocumentControl& c) { return c.UndoChange(); }, S_OK, {L"undone"}, false},
        {"undo nothing", [](DocumentControl& c) { return c.UndoChange(); }, S_FALSE, {}, false},
        {"property",
         [](DocumentControl& c) { return c.EditProperty(L"Material"); },
         S_OK,
         {L"property Material"},
         true},
        {"save",
         [](DocumentControl& c) { return c.Save(); },
         S_OK,
         {L"saving block-with-hole.json", L"saved block-with-hole.json"},
         false},
        {"undo past the save",
         [](DocumentControl& c) { return c.UndoChange(); },
         S_OK,
         {L"undone"},
         true},
        // The saved state cannot come back by a different change.
        {"change again",
         [](DocumentControl& c) { return c.ChangeModel(); },
         S_OK,
         {L"changed"},
         true},
        {"units",
         [](DocumentControl& c) { return c.SetUnits(voLengthInch, 3, voAngleDegMin, 1); },
         S_OK,
         {L"units"},
         true},
        {"unknown unit",
         [](DocumentControl& c) { return c.SetUnits(11, 3, 0, 1); },
         E_INVALIDARG,
         {},
         true},
        {"too many places",
         [](DocumentControl& c) { return c.SetUnits(0, 9, 0, 1); },
         E_INVALIDARG,
         {},
         true},
    };
    for (const auto& step : steps)
    {
        EXPECT_EQ(step.act(*m_control), step.result) << step.action;
        // Refused and empty actions must fire nothing, which is why their rows expect an empty log
        // and not just a result.
        EXPECT_EQ(Events(), step.events) << step.action;
        EXPECT_EQ(Unsaved(), step.unsaved) << step.action;
    }
    LONG unit = 0;
    LONG places = 0;
    // Still inches with 3 places and the angle with 1: the two refused SetUnits calls at the end
    // of the table, with unit 11 and with 9 places, changed nothing.
    ASSERT_EQ(m_first->GetLengthDisplay(&unit, &places), S_OK);
    EXPECT_EQ(std::pair(unit, places), std::pair(LONG{voLengthInch}, LONG{3}));
    ASSERT_EQ(m_first->GetAngleDisplay(&unit, &places), S_OK);
    EXPECT_EQ(std::pair(unit, places), std::pair(LONG{voAngleDegMin}, LONG{1}));
}

TEST_F(DocumentEvents, SaveAsCopiesTheFileAndTakesItsName)
{
    const auto target = m_folder.path() / "renamed.json";
    // Makes the document unsaved first, so that the check after SaveAs shows the flag being
    // cleared.
    ASSERT_EQ(m_control->ChangeModel(), S_OK);
    ASSERT_EQ(m_control->SaveAs(target.wstring()), S_OK);
    // Saving under a new name announces itself with its own event in place of "saving", but ends
    // with the same "saved", which already carries the new name.
    EXPECT_EQ(Events(), (std::vector<std::wstring>{L"changed", L"saving as renamed.json",
                                                   L"saved renamed.json"}));
    EXPECT_FALSE(Unsaved());
    EXPECT_TRUE(std::filesystem::exists(target));
    BSTR name = nullptr;
    ASSERT_EQ(m_first->GetFileName(&name), S_OK);
    EXPECT_EQ(TakeText(name), L"renamed.json");

    // A folder that does not exist: the copy fails, the name stays, no saved event.
    const auto nowhere = m_folder.path() / "missing" / "other.json";
    EXPECT_TRUE(FAILED(m_control->SaveAs(nowhere.wstring())));
    // The event before the copy has fired by the time the copy fails, so a listener may hear
    // "saving as" with no "saved" to follow.
    EXPECT_EQ(Events(), std::vector<std::wstring>{L"saving as other.json"});
    ASSERT_EQ(m_first->GetFileName(&name), S_OK);
    EXPECT_EQ(TakeText(name), L"renamed.json");
}

TEST_F(DocumentEvents, GuardsNestAndHoldTheRebuildUntilTheLastHoldingOneLeaves)
{
    // Leaving without having entered is refused and must not count: the depth of 2 after the two
    // entries below would otherwise be 1.
    EXPECT_EQ(m_first->LeaveGuardedState(), E_UNEXPECTED);
    // VARIANT_TRUE holds rebuilds back and VARIANT_FALSE only nests. The first leave takes the
    // depth from 2 to 1 with the holding guard still in place, so nothing fires; the second takes
    // it to 0 and fires one event for the two Regenerate calls.
    ASSERT_EQ(m_first->EnterGuardedState(VARIANT_TRUE), S_OK);
    ASSERT_EQ(m_first->EnterGuardedState(VARIANT_FALSE), S_OK);
    EXPECT_EQ(m_control->GuardDepth(), 2);
    ASSERT_EQ(m_first->Regenerate(0), S_OK);
    ASSERT_EQ(m_first->Regenerate(0), S_OK);
    ASSERT_EQ(m_first->LeaveGuardedState(), S_OK);
    EXPECT_EQ(Events(), std::vector<std::wstring>{});
    ASSERT_EQ(m_first->LeaveGuardedState(), S_OK);
    EXPECT_EQ(Events(), std::vector<std::wstring>{L"regenerated"});
    EXPECT_EQ(m_control->GuardDepth(), 0);
    // With no guard left, a rebuild fires at once.
    ASSERT_EQ(m_first->Regenerate(0), S_OK);
    EXPECT_EQ(Events(), std::vector<std::wstring>{L"regenerated"});

    // The busy state is the user's command, not the guard.
    LONG busy = 7;
    ASSERT_EQ(m_first->EnterGuardedState(VARIANT_TRUE), S_OK);
    ASSERT_EQ(m_first->GetBusyState(&busy), S_OK);
    EXPECT_EQ(busy, 0);
    ASSERT_EQ(m_first->LeaveGuardedState(), S_OK);
    m_control->SetBusy(true);
    ASSERT_EQ(m_first->GetBusyState(&busy), S_OK);
    EXPECT_EQ(busy, 1);
    m_control->SetBusy(false);
    ASSERT_EQ(m_first->GetBusyState(&busy), S_OK);
    EXPECT_EQ(busy, 0);
}

TEST_F(DocumentEvents, ViewsAreWalkedOpenedTurnedDrawnAndClosed)
{
    CComPtr<IVoModelView> added;
    // Opened before ListenToViews, which connects to the views that exist at that moment and would
    // miss a later one.
    ASSERT_EQ(m_control->OpenModelView(&added), S_OK);
    ListenToViews();
    ASSERT_EQ(m_views.size(), 2u);
    EXPECT_EQ(m_views[0]->m_number, 1);
    EXPECT_EQ(m_views[1]->m_number, 2);

    ASSERT_EQ(m_first->Redraw(), S_OK);
    CComQIPtr<IVoDocumentServices> services(m_first);
    ASSERT_EQ(services->RedrawViews(1), S_OK);
    ASSERT_EQ(m_control->RotateModelView(added), S_OK);
    // Two views drawn by Redraw and the same two by RedrawViews make 4; turning a view does not
    // count as a draw.
    EXPECT_EQ(m_control->DrawCount(), 4);
    ASSERT_EQ(m_control->CloseModelView(added), S_OK);
    EXPECT_EQ(m_control->CloseModelView(added), E_INVALIDARG);
    EXPECT_EQ(Events(),
              (std::vector<std::wstring>{L"view 1 drawn", L"view 2 drawn", L"view 1 drawn",
                                         L"view 2 drawn", L"view 2 turned", L"view 2 destroying"}));
    CComPtr<IModelDoc2> shown;
    // The test's reference keeps the closed view usable as an object, but it no longer leads to a
    // document: the result is S_FALSE and the pointer stays null.
    EXPECT_EQ(added->GetDocument(&shown), S_FALSE);
    EXPECT_FALSE(shown);

    // A view of another document is not one of this document's.
    CComPtr<IVoModelView> foreign;
    ASSERT_EQ(m_second->GetFirstModelView(&foreign), S_OK);
    CComPtr<IVoModelView> next;
    EXPECT_EQ(m_first->GetNextModelView(foreign, &next), E_INVALIDARG);
    EXPECT_EQ(m_control->CloseModelView(foreign), E_INVALIDARG);
    // The refused close did not touch the other document's view, which still leads to its own
    // document.
    ASSERT_EQ(foreign->GetDocument(&shown), S_OK);
    EXPECT_TRUE(shown.IsEqualObject(m_second));
}

TEST_F(DocumentEvents, AClosingDocumentStaysListedUntilItsViewsHaveHeard)
{
    ListenToViews();
    std::vector<std::wstring> listedDuringDestroy;
    // File names in the order the application walks its documents. It is a lambda so that it can
    // also run from inside an event handler, while the document is closing.
    const auto names = [&]
    {
        std::vector<std::wstring> found;
        CComPtr<IModelDoc2> document;
        for (HRESULT hr = m_app->GetFirstDocument(&document); hr == S_OK;)
        {
            BSTR name = nullptr;
            document->GetFileName(&name);
            found.push_back(TakeText(name));
            CComPtr<IModelDoc2> next;
            hr = m_app->GetNextDocument(document, &next);
            document = next;
        }
        return found;
    };
    // The first document has to be the active one for its closing to end in "app active". The
    // event of this activation is thrown away on the next line.
    ASSERT_EQ(m_app->ActivateDocument(m_first), S_OK);
    Events();
    m_recorder->m_inHandler = [&](const std::wstring& event)
    {
        // An action runs for one event only, so the one for "app closing" sets up the next. That
        // one runs at "destroying", before the view has heard, and takes the list there.
        if (event == L"app closing")
            m_recorder->m_inHandler = [&](const std::wstring&) { listedDuringDestroy = names(); };
    };
    ASSERT_EQ(m_app->CloseDocument(m_first), S_OK);
    EXPECT_EQ(listedDuringDestroy,
              (std::vector<std::wstring>{L"block-with-hole.json", L"ray-targets.json"}));
    EXPECT_EQ(Events(), (std::vector<std::wstring>{L"app closing", L"destroying",
                                                   L"view 1 destroying", L"app active"}));
    EXPECT_EQ(names(), std::vector<std::wstring>{L"ray-targets.json"});
}

TEST_F(DocumentEvents, TheNewActiveDocumentIsActiveWhenItsEventFires)
{
    CComPtr<IModelDoc2> activeInHandler;
    // The document is asked for inside the handler, since asking after ActivateDocument has
    // returned would not show what a listener sees.
    m_recorder->m_inHandler = [&](const std::wstring&)
    { m_app->GetActiveDocument(&activeInHandler); };
    ASSERT_EQ(m_app->ActivateDocument(m_first), S_OK);
    EXPECT_EQ(Events(), std::vector<std::wstring>{L"app active"});
    EXPECT_TRUE(activeInHandler.IsEqualObject(m_first));
}

TEST_F(DocumentEvents, ClosingAgainFromInsideTheClosingEventsIsHarmless)
{
    ListenToViews();
    // The document closed again from its own destroy event, its view closed from the view's
    // own event, and the recorders let go of by the test meanwhile.
    m_recorder->m_inHandler = [&](const std::wstring& event)
    {
        // If the first event were another one, the action would be spent and the nested close
        // below never tried.
        if (event != L"app closing")
            return;
        // A close of a document that is already closing succeeds and does nothing more: the log
        // below has each event once.
        m_recorder->m_inHandler = [&](const std::wstring&)
        { EXPECT_EQ(m_app->CloseDocument(m_first), S_OK); };
    };
    CComPtr<IVoModelView> view;
    ASSERT_EQ(m_first->GetFirstModelView(&view), S_OK);
    m_views[0]->m_inHandler = [&]
    {
        EXPECT_EQ(m_control->CloseModelView(view), S_OK);
        // Drops the test's reference to the recorder whose handler is running at this moment.
        m_views.clear();
    };
    ASSERT_EQ(m_app->CloseDocument(m_first), S_OK);
    // No "app active" at the end, unlike in the test above: the first document was not made active
    // here, so closing it leaves the active one as it was.
    EXPECT_EQ(Events(),
              (std::vector<std::wstring>{L"app closing", L"destroying", L"view 1 destroying"}));
    CComPtr<IModelDoc2> first;
    ASSERT_EQ(m_app->GetFirstDocument(&first), S_OK);
    EXPECT_TRUE(first.IsEqualObject(m_second));
    // The control and m_first can still be called after the close, but they refuse. Closing again
    // now gives E_INVALIDARG, where the same call during the close gave S_OK.
    EXPECT_EQ(m_control->ChangeModel(), E_UNEXPECTED);
    EXPECT_EQ(m_app->CloseDocument(m_first), E_INVALIDARG);
}
} // namespace
} // namespace vortell::test
