// The host application's services to add-ins: what it reports, its menus, documents,
// preferences and journal, and the events it fires.
#include "HostTest.h"

#include <atlcom.h>
#include <vortell/HostControl.h>

#include <numbers>
#include <vector>

namespace vortell::test
{
namespace
{
// A revision is one to three numbers separated by dots: "13" and "34.1.0" pass, while an empty
// text, an empty part, a fourth part or a letter is refused. Language names must match exactly,
// including case.
TEST(HostStart, RevisionAndLanguageAreWhatItWasStartedWith)
{
    const struct
    {
        const wchar_t* revision;
        const wchar_t* language;
        HRESULT result;
    } cases[] = {
        {L"34.1.0", L"french", S_OK},         {L"13", L"chinese-simplified", S_OK},
        {L"", L"english", E_INVALIDARG},      {L"34.1.0.7", L"english", E_INVALIDARG},
        {L"34..1", L"english", E_INVALIDARG}, {L"v34", L"english", E_INVALIDARG},
        {L"34.1.0", L"French", E_INVALIDARG}, {L"34.1.0", L"klingon", E_INVALIDARG},
    };
    for (const auto& c : cases)
    {
        CComPtr<IVortell> host;
        ASSERT_EQ(CreateVortellHost(c.revision, c.language, &host), c.result)
            << std::filesystem::path(c.revision) << ' ' << std::filesystem::path(c.language);
        if (FAILED(c.result))
        {
            // A refused start must leave the caller's pointer null, so there is nothing to
            // release.
            EXPECT_FALSE(host);
            continue;
        }
        BSTR text = nullptr;
        ASSERT_EQ(host->GetRevision(&text), S_OK);
        EXPECT_EQ(TakeText(text), c.revision);
        ASSERT_EQ(host->GetLanguage(&text), S_OK);
        EXPECT_EQ(TakeText(text), c.language);
    }
    EXPECT_EQ(HostLanguages().size(), 14u);
}

TEST(HostStart, MenuNamesAreInTheHostsLanguage)
{
    const struct
    {
        const wchar_t* language;
        const wchar_t* tools;
    } cases[] = {{L"english", L"Tools"}, {L"german", L"Extras"}, {L"russian", L"Сервис"}};
    for (const auto& c : cases)
    {
        CComPtr<IVortell> host;
        ASSERT_EQ(CreateVortellHost(L"34.0.0", c.language, &host), S_OK);
        BSTR name = nullptr;
        ASSERT_EQ(host->GetMenuName(voMenuTools, &name), S_OK);
        EXPECT_EQ(TakeText(name), c.tools);
        // The numbers just outside the menus, 0 and one past Help, are refused, and the out
        // parameter is cleared so that no old string pointer is left in it.
        EXPECT_EQ(host->GetMenuName(0, &name), E_INVALIDARG);
        EXPECT_EQ(name, nullptr);
        EXPECT_EQ(host->GetMenuName(voMenuHelp + 1, &name), E_INVALIDARG);
    }
}

// Records the application's events; optionally does something inside a handler.
class EventLog : public CComObjectRootEx<CComSingleThreadModel>,
                 public IUnknown,
                 public IDispEventImpl<1, EventLog, &__uuidof(DVortellEvents), &LIBID_VOPublished>
{
public:
    // Only IUnknown is listed, because IDispEventImpl answers for the event interface itself when
    // the sink is advised.
    BEGIN_COM_MAP(EventLog)
    COM_INTERFACE_ENTRY(IUnknown)
    END_COM_MAP()

    BEGIN_SINK_MAP(EventLog)
    SINK_ENTRY_EX(1, __uuidof(DVortellEvents), voEventDocumentClosing, &EventLog::OnClosing)
    SINK_ENTRY_EX(1, __uuidof(DVortellEvents), voEventPreferenceChanged, &EventLog::OnPreference)
    SINK_ENTRY_EX(1, __uuidof(DVortellEvents), voEventActiveDocumentChanged, &EventLog::OnActive)
    SINK_ENTRY_EX(1, __uuidof(DVortellEvents), voEventDocumentOpened, &EventLog::OnOpened)
    END_SINK_MAP()

    HRESULT OnClosing() { return Note(L"closing"); }
    HRESULT OnPreference(LONG preference)
    {
        return Note(L"preference " + std::to_wstring(preference));
    }
    HRESULT OnActive() { return Note(L"active"); }
    HRESULT OnOpened(BSTR name) { return Note(L"opened " + std::wstring(name)); }

    std::vector<std::wstring> m_events;
    // Unadvised from inside its first handler when set.
    IUnknown* m_unadviseFrom = nullptr;
    // Released (its last reference) from inside its first handler when set.
    bool m_releaseInHandler = false;

private:
    // Every handler ends here. The event is recorded first, and each optional action is switched
    // off by std::exchange before it runs, so it happens for the first event only, even if the
    // action led to another event.
    HRESULT Note(std::wstring event)
    {
        m_events.push_back(std::move(event));
        if (m_unadviseFrom != nullptr)
            DispEventUnadvise(std::exchange(m_unadviseFrom, nullptr));
        // This must stay the last step: the reference let go here may be the object's last of its
        // own, so no member is touched afterwards.
        if (std::exchange(m_releaseInHandler, false))
            GetUnknown()->Release();
        return S_OK;
    }
};

class ApplicationEvents : public HostTest
{
protected:
    // CreateInstance returns an object with a reference count of zero. The smart pointer takes the
    // first reference before advising, so that a passing AddRef and Release during the connection
    // cannot destroy the log.
    CComPtr<CComObject<EventLog>> Listen()
    {
        CComObject<EventLog>* log = nullptr;
        EXPECT_EQ(CComObject<EventLog>::CreateInstance(&log), S_OK);
        CComPtr<CComObject<EventLog>> held(log);
        EXPECT_EQ(log->DispEventAdvise(m_app), S_OK);
        return held;
    }
};

TEST_F(ApplicationEvents, OpeningActivatingAndClosingDocumentsWalkAndFire)
{
    const auto log = Listen();
    const auto first = Open(FixturePath("block-with-hole.json"));
    // Opening a document also makes it the active one, so each Open fires "opened" and then
    // "active".
    const auto second = Open(FixturePath("ray-targets.json"));
    ASSERT_TRUE(first && second);

    CComPtr<IModelDoc2> walked;
    // The walk follows the order of opening and ends with S_FALSE and a null pointer, not with an
    // error.
    ASSERT_EQ(m_app->GetFirstDocument(&walked), S_OK);
    EXPECT_TRUE(walked.IsEqualObject(first));
    CComPtr<IModelDoc2> next;
    ASSERT_EQ(m_app->GetNextDocument(walked, &next), S_OK);
    EXPECT_TRUE(next.IsEqualObject(second));
    CComPtr<IModelDoc2> none;
    EXPECT_EQ(m_app->GetNextDocument(next, &none), S_FALSE);
    EXPECT_FALSE(none);

    EXPECT_EQ(m_app->ActivateDocument(first), S_OK);
    EXPECT_EQ(m_app->ActivateDocument(first), S_OK); // already active: no event
    // The closed document is the active one, so "closing" is followed by "active" for the second
    // document, which takes its place.
    EXPECT_EQ(m_app->CloseDocument(first), S_OK);
    CComPtr<IModelDoc2> active;
    ASSERT_EQ(m_app->GetActiveDocument(&active), S_OK);
    EXPECT_TRUE(active.IsEqualObject(second));
    // Once closed, a document is refused, both for closing again and as a place to continue the
    // walk from.
    EXPECT_EQ(m_app->CloseDocument(first), E_INVALIDARG);
    EXPECT_EQ(m_app->GetNextDocument(first, &none), E_INVALIDARG);
    // Closing the last document fires "active" too, although there is no active document any more.
    EXPECT_EQ(m_app->CloseDocument(second), S_OK);
    EXPECT_EQ(m_app->GetActiveDocument(&none), S_FALSE);
    EXPECT_EQ(m_app->GetFirstDocument(&none), S_FALSE);

    const std::vector<std::wstring> expected = {L"opened block-with-hole.json",
                                                L"active",
                                                L"opened ray-targets.json",
                                                L"active",
                                                L"active",
                                                L"closing",
                                                L"active",
                                                L"closing",
                                                L"active"};
    EXPECT_EQ(log->m_events, expected);
    EXPECT_EQ(log->DispEventUnadvise(m_app), S_OK);
}

TEST_F(ApplicationEvents, SinksMayUnadviseOrReleaseThemselvesInsideTheirHandlers)
{
    const auto staying = Listen();
    const auto leaving = Listen();
    leaving->m_unadviseFrom = m_app;
    CComObject<EventLog>* dying = nullptr;
    ASSERT_EQ(CComObject<EventLog>::CreateInstance(&dying), S_OK);
    // This is the test's own reference; advising adds the host's. The handler gives up both, so
    // the pointer must not be used after the first preference change.
    dying->AddRef();
    ASSERT_EQ(dying->DispEventAdvise(m_app), S_OK);
    // In its handler it unadvises itself and lets go of its only other reference: the
    // firing must keep it alive until the handler returns, and not call it again.
    dying->m_unadviseFrom = m_app;
    dying->m_releaseInHandler = true;

    // The first change reaches all three sinks. Two of them disconnect while it is being fired, so
    // the second change reaches only the one that stays, which is also the one sink counted at the
    // end.
    ASSERT_EQ(m_app->SetUserPreferenceDouble(voPrefLengthStep, 0.002), S_OK);
    ASSERT_EQ(m_app->SetUserPreferenceDouble(voPrefAngleStep, 0.5), S_OK);
    EXPECT_EQ(staying->m_events, (std::vector<std::wstring>{L"preference 4", L"preference 6"}));
    EXPECT_EQ(leaving->m_events, std::vector<std::wstring>{L"preference 4"});
    EXPECT_EQ(GetHostControl(m_app)->ApplicationEventSinks(), 1u);
    EXPECT_EQ(staying->DispEventUnadvise(m_app), S_OK);
}

TEST_F(HostTest, PreferencesJournalAndModulesByPath)
{
    // 0.00254 is a tenth of an inch in metres, and pi / 180 is one degree in radians.
    const struct
    {
        LONG preference;
        double value;
    } defaults[] = {{voPrefLengthStep, 0.001},
                    {voPrefLengthStepInch, 0.00254},
                    {voPrefAngleStep, std::numbers::pi / 180}};
    for (const auto& d : defaults)
    {
        double value = 0;
        EXPECT_EQ(m_app->GetUserPreferenceDouble(d.preference, &value), S_OK);
        EXPECT_DOUBLE_EQ(value, d.value);
    }
    double value = 0;
    // The length step is preference 4 and the angle step 6, as the event test shows; 3 and 7 are
    // the numbers just outside them.
    EXPECT_EQ(m_app->GetUserPreferenceDouble(3, &value), E_INVALIDARG);
    EXPECT_EQ(m_app->SetUserPreferenceDouble(7, 1.0), E_INVALIDARG);

    // The journal is another interface of the application object. Lines come back in the order
    // written, with their quotation marks untouched.
    CComQIPtr<IVoJournal> journal(m_app);
    ASSERT_TRUE(journal);
    EXPECT_EQ(journal->WriteLine(CComBSTR(L"\"first\"")), S_OK);
    EXPECT_EQ(journal->WriteLine(CComBSTR(L"second")), S_OK);
    EXPECT_EQ(GetHostControl(m_app)->JournalLines(),
              (std::vector<std::wstring>{L"\"first\"", L"second"}));

    // Callbacks and menu items need a cookie the host gave an add-in.
    CComQIPtr<IDispatch> dispatch(m_app);
    EXPECT_EQ(m_app->RegisterAddinCallbacks(1, dispatch, 1), E_INVALIDARG);
    // The starting value 7 differs from the 0 expected, which shows that the refused call did
    // write the result. The flag below starts as true for the same reason.
    LONG status = 7;
    EXPECT_EQ(m_app->AddMenuItem(voDocumentPart, 1, CComBSTR(L"&Item@Tools"), 0, CComBSTR(L"Run"),
                                 nullptr, nullptr, nullptr, &status),
              E_INVALIDARG);
    EXPECT_EQ(status, 0);
    // Removing an item that is not there is answered with S_FALSE and a false flag, not with an
    // error.
    VARIANT_BOOL removed = VARIANT_TRUE;
    EXPECT_EQ(
        m_app->RemoveMenuItem(voDocumentPart, CComBSTR(L"Item@Tools"), CComBSTR(L"Run"), &removed),
        S_FALSE);
    EXPECT_EQ(removed, VARIANT_FALSE);

    // The application's automation offers its revision by name.
    LPOLESTR names[] = {const_cast<LPOLESTR>(L"REVISION")};
    DISPID id = 0;
    ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
    DISPPARAMS none{};
    CComVariant revision;
    ASSERT_EQ(
        dispatch->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &revision, nullptr, nullptr),
        S_OK);
    // Reading bstrVal relies on the property being returned as a string; the CComVariant frees it.
    EXPECT_EQ(std::wstring(revision.bstrVal), L"26.0.0");
}

TEST_F(HostTest, ANoteReplacesTheOneThatIsUpUntilItIsTakenDown)
{
    HostControl* control = GetHostControl(m_app);
    // Taking down a note when none is up is not an error but S_FALSE.
    EXPECT_EQ(m_app->RemovePopupNote(), S_FALSE);
    // A placement that is not one of the known values is refused, and no record is made of the
    // attempt.
    EXPECT_EQ(m_app->ShowPopupNote(10, 20, 1, CComBSTR(L"t"), nullptr, nullptr), E_INVALIDARG);
    EXPECT_TRUE(control->PopupNotes().empty());

    ASSERT_EQ(m_app->ShowPopupNote(215, 40, voNoteRight, CComBSTR(L"Title"), CComBSTR(L"Text"),
                                   CComBSTR(L"")),
              S_OK);
    // Showing a second note takes the first one down, but its record stays in the list, now marked
    // as removed.
    ASSERT_EQ(m_app->ShowPopupNote(300, 41, voNoteLeft, CComBSTR(L"Busy"), nullptr, nullptr), S_OK);
    std::vector<PopupNoteRecord> notes = control->PopupNotes();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].x, 215);
    EXPECT_EQ(notes[0].y, 40);
    EXPECT_EQ(notes[0].placement, voNoteRight);
    EXPECT_EQ(notes[0].title, L"Title");
    EXPECT_EQ(notes[0].message, L"Text");
    EXPECT_TRUE(notes[0].removed);
    // A null text is recorded as an empty string.
    EXPECT_EQ(notes[1].message, L"");
    EXPECT_FALSE(notes[1].removed);

    EXPECT_EQ(m_app->RemovePopupNote(), S_OK);
    EXPECT_TRUE(control->PopupNotes()[1].removed);
    EXPECT_EQ(m_app->RemovePopupNote(), S_FALSE);

    // Not kept: each note shown replaces the record, which can still be taken down.
    control->KeepPopupNotes(false);
    ASSERT_EQ(m_app->ShowPopupNote(5, 6, voNoteRight, CComBSTR(L"One"), nullptr, nullptr), S_OK);
    ASSERT_EQ(m_app->ShowPopupNote(7, 8, voNoteLeft, CComBSTR(L"Two"), nullptr, nullptr), S_OK);
    notes = control->PopupNotes();
    // With keeping switched off, the records from before are gone as well, not just the note
    // "One".
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].title, L"Two");
    EXPECT_FALSE(notes[0].removed);
    EXPECT_EQ(m_app->RemovePopupNote(), S_OK);
    EXPECT_TRUE(control->PopupNotes()[0].removed);
    control->KeepPopupNotes(true);
    ASSERT_EQ(m_app->ShowPopupNote(9, 9, voNoteLeft, CComBSTR(L"Three"), nullptr, nullptr), S_OK);
    // Keeping is on again, so the new record is added to the one left for "Two".
    EXPECT_EQ(control->PopupNotes().size(), 2u);
}
} // namespace
} // namespace vortell::test
