// Connection points and sink-map event sinks: firing reaches every sink over a
// snapshot, so that handlers may unadvise, release or destroy what they like.
#include <atlbase.h>
#include <atlcom.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Adds no methods to IDispatch: events arrive through Invoke by dispatch identifier, and the type
// exists to carry the interface identifier that __uuidof reads.
struct DTestEvents : IDispatch
{
};
} // namespace

// The unnamed namespace is closed around this line so that the macro expands at global scope.
QEL_DECLARE_UUID(DTestEvents, "{2A9E7F13-0C44-4D1A-9B7E-6F5C3B2A1D01}");

namespace
{
// Used twice: as the libid of the described library and, by address, as a template argument of the
// sinks. Both must name the same library, or a sink finds no description of its events.
constexpr GUID kLibrary = com::guidLiteral("{2A9E7F13-0C44-4D1A-9B7E-6F5C3B2A1D02}");
constexpr DISPID kNamed = 1;   // (BSTR name, VARIANT_BOOL* cancel)
constexpr DISPID kCounted = 2; // (LONG count)
constexpr DISPID kIgnored = 3; // no handler anywhere

// Builds the description from which a sink learns the parameter types of each event. The major
// version is left to the caller so that a test can ask for versions that are or are not
// registered.
com::TypeLibraryDescription EventsLibrary(WORD major)
{
    com::TypeLibraryDescription library;
    library.libid = kLibrary;
    library.major = major;
    library.name = L"EVENTSLib";
    com::InterfaceDescription events;
    events.iid = __uuidof(DTestEvents);
    events.name = L"DTestEvents";
    // Parameter types stand in declaration order, the reverse of their order in DISPPARAMS.
    events.members = {{kNamed, L"Named", INVOKE_FUNC, {VT_BSTR, VT_BOOL | VT_BYREF}, VT_EMPTY, L""},
                      {kCounted, L"Counted", INVOKE_FUNC, {VT_I4}, VT_EMPTY, L""},
                      {kIgnored, L"Ignored", INVOKE_FUNC, {}, VT_EMPTY, L""}};
    library.interfaces = {events};
    return library;
}

class Source : public CComObjectRootEx<CComSingleThreadModel>,
               public IConnectionPointContainerImpl<Source>
{
public:
    // DispEventAdvise starts from the source's IUnknown, so the container interface must be
    // reachable through this map.
    BEGIN_COM_MAP(Source)
    COM_INTERFACE_ENTRY(IConnectionPointContainer)
    END_COM_MAP()

    BEGIN_CONNECTION_POINT_MAP(Source)
    CONNECTION_POINT_ENTRY(m_events)
    END_CONNECTION_POINT_MAP()

    ~Source() { ++s_destroyed; }

    // Fires "Named"; the sinks may set the cancel flag.
    bool FireNamed(const wchar_t* name)
    {
        // Lives on this stack frame while the sinks write to it through pboolVal; it is read once
        // Fire has returned.
        VARIANT_BOOL cancel = VARIANT_FALSE;
        CComVariant text(name);
        // Copies the VARIANT bit by bit without duplicating the string. The array owns nothing, so
        // text must stay alive until Fire returns. The name comes first, as the event declares it.
        VARIANT arguments[2] = {text, {}};
        arguments[1].vt = VT_BOOL | VT_BYREF;
        arguments[1].pboolVal = &cancel;
        m_events.Fire(kNamed, arguments);
        // One flag is shared by all sinks, so a single sink that sets it is enough. Only locals
        // are read here, because a handler may have dropped the last reference to this object
        // during Fire.
        return cancel != VARIANT_FALSE;
    }

    CComConnectionPoint m_events{this, __uuidof(DTestEvents)};
    // Static, because a test reads it after the object itself is gone.
    static inline int s_destroyed = 0;
};

// A COM object that sinks the source's events, recording them in a shared log.
class Listener : public CComObjectRootEx<CComSingleThreadModel>,
                 public IUnknown,
                 public IDispEventImpl<1, Listener, &__uuidof(DTestEvents), &kLibrary, 0, 0>
{
public:
    // The sink entries below use source number 1 to match the first template argument of
    // IDispEventImpl. kIgnored has no entry, so that event finds no handler here.
    BEGIN_COM_MAP(Listener)
    COM_INTERFACE_ENTRY(IUnknown)
    END_COM_MAP()

    BEGIN_SINK_MAP(Listener)
    SINK_ENTRY_EX(1, __uuidof(DTestEvents), kNamed, &Listener::OnNamed)
    SINK_ENTRY_EX(1, __uuidof(DTestEvents), kCounted, &Listener::OnCounted)
    END_SINK_MAP()

    ~Listener() { log->push_back(name + L" destroyed"); }

    // Logs before anything else, so the log keeps the order of arrival whatever inHandler does
    // next. The flag is set but never cleared, so one listener's cancel survives the listeners
    // after it.
    HRESULT OnNamed(BSTR text, VARIANT_BOOL* cancel)
    {
        log->push_back(name + L" heard " + text);
        if (cancels)
            *cancel = VARIANT_TRUE;
        // Comes last because the callback may give up references to this object; no member is
        // touched once it returns.
        if (inHandler)
            inHandler(*this);
        return S_OK;
    }
    HRESULT OnCounted(LONG count)
    {
        log->push_back(name + L" counted " + std::to_wstring(count));
        return S_OK;
    }

    std::wstring name;
    // Borrowed, not owned. It must be set before the first event and must outlive the listener,
    // since the destructor writes to it as well.
    std::vector<std::wstring>* log = nullptr;
    bool cancels = false;
    // Optional; when empty, OnNamed just logs and answers.
    std::function<void(Listener&)> inHandler;
};

// Gives each test a fresh source, log and library registration. Listeners belong to the test,
// which must release them while m_log still exists.
class ConnectionPointTest : public testing::Test
{
protected:
    ConnectionPointTest()
    {
        // CreateInstance returns an object with a reference count of zero; assigning it to
        // m_source takes the first reference.
        CComObject<Source>* source = nullptr;
        EXPECT_EQ(S_OK, CComObject<Source>::CreateInstance(&source));
        m_source = source;
        // The counter is shared by the whole process, so destructions counted in earlier tests are
        // wiped here.
        Source::s_destroyed = 0;
    }

    // A listener advised to the source; the caller's pointer is its only
    // reference besides the connection's.
    CComObject<Listener>* Advised(const wchar_t* name)
    {
        CComObject<Listener>* listener = nullptr;
        EXPECT_EQ(S_OK, CComObject<Listener>::CreateInstance(&listener));
        // The new object has no references yet. Without this one, a passing AddRef and Release
        // pair during the advise would destroy it.
        listener->AddRef();
        listener->name = name;
        // Set before advising, because both handlers and the destructor dereference it.
        listener->log = &m_log;
        EXPECT_EQ(S_OK, listener->DispEventAdvise(m_source->GetUnknown()));
        return listener;
    }

    // Registered as major version 7, while Listener asks for 0. Being declared first, it is
    // constructed before the source and destroyed after it.
    const com::TypeLibraryRegistration m_library{EventsLibrary(7)};
    // The source's one lasting reference from the fixture; a handler that clears it can end the
    // source's life.
    CComPtr<CComObject<Source>> m_source;
    std::vector<std::wstring> m_log;
};

TEST_F(ConnectionPointTest, TwoSinksHearEveryEventInTheOrderAdvised)
{
    CComObject<Listener>* first = Advised(L"first");
    CComObject<Listener>* second = Advised(L"second");
    // Only the last sink cancels, so a true result shows that the flag is still writable after the
    // first sink has been called.
    second->cancels = true;
    EXPECT_TRUE(m_source->FireNamed(L"A")) << "a by-reference flag comes back to the source";
    m_source->m_events.FireWith(kCounted, LONG{3});
    // The event declares VT_I4, so the SHORT is converted on the way and reaches OnCounted as the
    // LONG 4.
    m_source->m_events.FireWith(kCounted, SHORT{4});
    // Neither listener has an entry for this event, so it must leave no line in the log.
    m_source->m_events.Fire(kIgnored);
    EXPECT_EQ(
        (std::vector<std::wstring>{L"first heard A", L"second heard A", L"first counted 3",
                                   L"second counted 3", L"first counted 4", L"second counted 4"}),
        m_log);
    // Unadvising first drops the connection's reference, so the Release that follows is the last
    // and destroys the listener.
    for (auto* listener : {first, second})
    {
        EXPECT_EQ(S_OK, listener->DispEventUnadvise(m_source->GetUnknown()));
        listener->Release();
    }
    EXPECT_EQ(0u, m_source->m_events.GetConnectionCount());
}

TEST_F(ConnectionPointTest, SinkUnadvisingItselfInItsHandlerIsNotCalledAgain)
{
    CComObject<Listener>* first = Advised(L"first");
    CComObject<Listener>* second = Advised(L"second");
    // The handler removes the very connection through which it is being called.
    first->inHandler = [this](Listener& self)
    { EXPECT_EQ(S_OK, self.DispEventUnadvise(m_source->GetUnknown())); };
    m_source->FireNamed(L"A");
    // The second firing is the real check: "first heard B" would appear if the connection had
    // survived.
    m_source->FireNamed(L"B");
    EXPECT_EQ((std::vector<std::wstring>{L"first heard A", L"second heard A", L"second heard B"}),
              m_log);
    // The first listener is not unadvised here, since its handler has already done so.
    second->DispEventUnadvise(m_source->GetUnknown());
    first->Release();
    second->Release();
}

// A sink unadvised by an earlier sink of the same firing is skipped.
TEST_F(ConnectionPointTest, SinkUnadvisedByAnotherIsSkipped)
{
    CComObject<Listener>* first = Advised(L"first");
    CComObject<Listener>* second = Advised(L"second");
    // Both sinks are in the snapshot when this runs, so the firing has to check that a sink is
    // still connected before calling it. The test keeps its own reference to second, which
    // therefore stays valid after losing its connection.
    first->inHandler = [this, second](Listener&)
    { second->DispEventUnadvise(m_source->GetUnknown()); };
    m_source->FireNamed(L"A");
    EXPECT_EQ(std::vector<std::wstring>{L"first heard A"}, m_log);
    first->DispEventUnadvise(m_source->GetUnknown());
    first->Release();
    second->Release();
}

// The connection holds the sink's owner: a handler may unadvise and drop the last
// outside reference, and the owner goes only when the firing is done.
TEST_F(ConnectionPointTest, SinkReleasingItselfInItsHandlerLivesUntilItReturns)
{
    CComObject<Listener>* doomed = Advised(L"doomed");
    CComObject<Listener>* other = Advised(L"other");
    doomed->inHandler = [this](Listener& self)
    {
        // Gives up the connection's reference, leaving the test's own and the one held by the
        // running firing.
        self.DispEventUnadvise(m_source->GetUnknown());
        // Gives up the reference taken in Advised, so the test must not use doomed after the
        // firing.
        self.GetUnknown()->Release();
        self.log->push_back(self.name + L" still here");
    };
    m_source->FireNamed(L"A");
    // "doomed destroyed" comes after "other heard A": the references are dropped at the end of the
    // whole firing, not after each sink.
    EXPECT_EQ((std::vector<std::wstring>{L"doomed heard A", L"doomed still here", L"other heard A",
                                         L"doomed destroyed"}),
              m_log);
    other->DispEventUnadvise(m_source->GetUnknown());
    other->Release();
}

// A handler that drops the last reference to the source: the source goes when the
// firing ends, and the firing finishes first.
TEST_F(ConnectionPointTest, SourceReleasedInAHandlerOutlivesTheFiring)
{
    CComObject<Listener>* first = Advised(L"first");
    CComObject<Listener>* second = Advised(L"second");
    first->inHandler = [this](Listener&) { m_source = nullptr; };
    // A raw pointer, because m_source is null once the handler has run and a counted copy would
    // keep the source alive. It dangles as soon as FireNamed returns.
    CComObject<Source>* source = m_source;
    source->FireNamed(L"A");
    EXPECT_EQ((std::vector<std::wstring>{L"first heard A", L"second heard A"}), m_log);
    EXPECT_EQ(1, Source::s_destroyed);
    // The source released its connections: the callers' references are the last.
    first->Release();
    // Nothing is unadvised in this test, as no source is left to ask.
    second->Release();
    EXPECT_EQ((std::vector<std::wstring>{L"first heard A", L"second heard A", L"first destroyed",
                                         L"second destroyed"}),
              m_log);
}

TEST_F(ConnectionPointTest, AdviseAndUnadviseRefuseWhatTheyCannotDo)
{
    CComPtr<IConnectionPoint> point;
    ASSERT_EQ(S_OK, m_source->FindConnectionPoint(__uuidof(DTestEvents), &point));
    CComPtr<IConnectionPoint> none;
    // IDispatch is the base of the event interface, yet it does not match: the lookup compares the
    // exact identifier.
    EXPECT_EQ(CONNECT_E_NOCONNECTION, m_source->FindConnectionPoint(__uuidof(IDispatch), &none));

    // Starts at a nonzero value so that the later check for 0 proves a refused Advise clears it.
    DWORD cookie = 7;
    EXPECT_EQ(E_POINTER, point->Advise(nullptr, &cookie));
    // The source's own object does not answer for DTestEvents, so it cannot serve as a sink.
    EXPECT_EQ(CONNECT_E_CANNOTCONNECT, point->Advise(m_source->GetUnknown(), &cookie));
    EXPECT_EQ(0u, cookie);
    EXPECT_EQ(CONNECT_E_NOCONNECTION, point->Unadvise(12345));

    CComObject<Listener>* listener = Advised(L"listener");
    const DWORD advised = listener->m_dwEventCookie;
    EXPECT_NE(0u, advised);
    // Unadvises through the point itself, using the cookie that DispEventAdvise stored in the
    // listener. The same cookie is refused the second time.
    EXPECT_EQ(S_OK, point->Unadvise(advised));
    EXPECT_EQ(CONNECT_E_NOCONNECTION, point->Unadvise(advised));
    IID iid{};
    ASSERT_EQ(S_OK, point->GetConnectionInterface(&iid));
    EXPECT_EQ(__uuidof(DTestEvents), iid);
    CComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(S_OK, point->GetConnectionPointContainer(&container));
    EXPECT_TRUE(container.IsEqualObject(m_source->GetUnknown()));
    listener->Release();
}

// Holds the one sink advised to it, so that a test can call the sink as a
// source would and see what it answers.
class Capture : public IConnectionPointContainer, public IConnectionPoint
{
public:
    // A test must unadvise before its Capture goes out of scope, or the sink's reference is still
    // held.
    ~Capture() { EXPECT_EQ(nullptr, sink) << "the sink was unadvised"; }

    // Both bases derive from IUnknown, so IUnknown is always answered through the container base
    // to keep a single identity. No reference is counted.
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid == __uuidof(IConnectionPointContainer) || iid == __uuidof(IUnknown))
            *object = static_cast<IConnectionPointContainer*>(this);
        else if (iid == __uuidof(IConnectionPoint))
            *object = static_cast<IConnectionPoint*>(this);
        return *object != nullptr ? S_OK : E_NOINTERFACE;
    }
    // The object lives on the stack and never deletes itself, so the counts are constants above
    // zero.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP FindConnectionPoint(REFIID, IConnectionPoint** point) override
    {
        *point = this;
        return S_OK;
    }
    STDMETHODIMP GetConnectionInterface(IID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer**) override
    {
        return E_NOTIMPL;
    }
    // Keeps the reference that QueryInterface adds until Unadvise releases it. There is one slot,
    // so each Advise must be followed by Unadvise before the next.
    STDMETHODIMP Advise(IUnknown* advised, DWORD* cookie) override
    {
        *cookie = 1;
        return advised->QueryInterface(__uuidof(DTestEvents), reinterpret_cast<void**>(&sink));
    }
    STDMETHODIMP Unadvise(DWORD) override
    {
        sink->Release();
        sink = nullptr;
        return S_OK;
    }

    // A direct conversion to IUnknown would be ambiguous between the two bases.
    IUnknown* Unknown() { return static_cast<IConnectionPointContainer*>(this); }

    // Needs an advised sink. Arguments are given in declaration order, and the sink's own HRESULT
    // is returned.
    HRESULT Fire(DISPID id, std::vector<VARIANT> arguments)
    {
        // DISPPARAMS wants the last argument first: for {text, cancel}, rgvarg[0] is cancel and
        // rgvarg[1] is text.
        std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
        DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
        UINT argError = 0;
        return sink->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, &argError);
    }

    IDispatch* sink = nullptr;
};

// Takes a number where the event passes a text.
class WrongListener : public IDispEventImpl<4, WrongListener, &__uuidof(DTestEvents), &kLibrary>
{
public:
    // The 4 in the entry matches the first template argument, which ties the handler to this base.
    BEGIN_SINK_MAP(WrongListener)
    SINK_ENTRY_EX(4, __uuidof(DTestEvents), kNamed, &WrongListener::OnNamed)
    END_SINK_MAP()

    HRESULT OnNamed(LONG, VARIANT_BOOL*)
    {
        ++calls;
        return S_OK;
    }
    int calls = 0;
};

// The sink reads the event's types from the type library of the version it is
// given (major 0: the newest); without a description it calls no handler.
TEST_F(ConnectionPointTest, HandlersRunOnlyWithTheirEventDescribed)
{
    CComObject<Listener>* listener = nullptr;
    ASSERT_EQ(S_OK, CComObject<Listener>::CreateInstance(&listener));
    listener->AddRef();
    listener->name = L"listener";
    listener->log = &m_log;
    Capture capture;
    VARIANT_BOOL flag = VARIANT_FALSE;
    VARIANT cancel;
    VariantInit(&cancel);
    cancel.vt = VT_BOOL | VT_BYREF;
    cancel.pboolVal = &flag;
    const CComVariant text(L"A");
    // Shallow copies: text keeps the string and flag receives the answer, so both must outlive
    // every firing below.
    const std::vector<VARIANT> named = {text, cancel};

    // Only version 7 is registered. 0 finds it as the newest, 7 finds it exactly, and 8 finds
    // nothing.
    const struct
    {
        WORD major;
        HRESULT expected;
    } versions[] = {{0, S_OK}, {7, S_OK}, {8, TYPE_E_LIBNOTREGISTERED}};
    for (const auto& version : versions)
    {
        listener->m_wMajorVerNum = version.major;
        // Advising succeeds even for version 8; the missing library shows only when the event is
        // fired.
        ASSERT_EQ(S_OK, listener->DispEventAdvise(capture.Unknown()));
        EXPECT_EQ(version.expected, capture.Fire(kNamed, named)) << version.major;
        EXPECT_EQ(S_OK, listener->DispEventUnadvise(capture.Unknown()));
    }
    // Three firings but two lines: the one for version 8 reached no handler.
    EXPECT_EQ((std::vector<std::wstring>{L"listener heard A", L"listener heard A"}), m_log);

    listener->m_wMajorVerNum = 0;
    ASSERT_EQ(S_OK, listener->DispEventAdvise(capture.Unknown()));
    EXPECT_EQ(S_OK, capture.Fire(kIgnored, {})) << "an event without a handler";
    EXPECT_EQ(S_OK, capture.Fire(99, {})) << "an event the library does not know, unhandled";
    EXPECT_EQ(DISP_E_BADPARAMCOUNT, capture.Fire(kCounted, {}));
    // The temporary CComVariant owns the string and lives until the whole expression ends, so the
    // copy in the vector stays valid during the call. "many" is no number, while "12" below
    // converts to 12.
    EXPECT_EQ(DISP_E_TYPEMISMATCH, capture.Fire(kCounted, {CComVariant(L"many")}));
    EXPECT_EQ(S_OK, capture.Fire(kCounted, {CComVariant(L"12")}));
    EXPECT_EQ(L"listener counted 12", m_log.back());
    EXPECT_EQ(S_OK, listener->DispEventUnadvise(capture.Unknown()));
    listener->Release();

    WrongListener wrong;
    ASSERT_EQ(S_OK, wrong.DispEventAdvise(capture.Unknown()));
    // The handler takes a LONG where the library describes a BSTR, so the sink answers with an
    // error instead of running it.
    EXPECT_EQ(DISP_E_TYPEMISMATCH, capture.Fire(kNamed, named));
    EXPECT_EQ(0, wrong.calls);
    EXPECT_EQ(S_OK, wrong.DispEventUnadvise(capture.Unknown()));
}
} // namespace
