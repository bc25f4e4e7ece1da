/*
 * Runs the host side of the add-in interface: opens, lists, activates and closes parts, and passes
 * menu, page, task pane and callback work to the objects that keep them. Opening reads the file,
 * lists the document, fires the opened event and then makes it active; closing fires its events
 * first and unlists the document afterwards. Event sinks and callbacks may call back into the
 * application in the middle of a method, so methods hold references, copy what they need and look
 * things up again after firing. Initialise must follow construction, and at exit pages are closed
 * before add-ins are unloaded.
 */
#include "VoApplication.h"

#include "BstrCopy.h"
#include "DocumentEventDescriptions.h"
#include "PartFileReader.h"
#include "VoModeler.h"

#include <win32/utf8.h>

#include <filesystem>
#include <numbers>

namespace vortell
{
namespace
{
// Each thread has its own text. OpenPart writes it after its argument check, on success and on the
// failures it handles.
thread_local std::wstring lastOpenError;

// One name per file, so that a file opened again by another path is found.
std::filesystem::path canonicalPath(const std::filesystem::path& path)
{
    std::error_code error;
    // Resolves the part of the path that exists and tidies the rest, so "a/../b" and "b" give the
    // same name and a missing file is no error here. The error_code form reports instead of
    // throwing; if it fails, the absolute path stands in.
    auto canonical = std::filesystem::weakly_canonical(path, error);
    return error ? std::filesystem::absolute(path, error) : canonical;
}

std::wstring TextOf(BSTR text)
{
    // A null BSTR reads as empty. The stored length is used, so a text with a null character
    // inside is not cut short.
    return text != nullptr ? std::wstring(text, SysStringLen(text)) : std::wstring();
}

// The number formed by the revision's leading digits.
WORD MajorRevision(const std::wstring& revision)
{
    unsigned major = 0;
    for (wchar_t c : revision)
    {
        if (c < L'0' || c > L'9')
            break;
        // Capping at each step keeps the result within a WORD and the product from overflowing:
        // "26.0.0" gives 26, "70000" gives 65535. A revision without leading digits gives 0.
        major = std::min(major * 10 + static_cast<unsigned>(c - L'0'), 0xFFFFu);
    }
    return static_cast<WORD>(major);
}

com::TypeLibraryDescription DescribeLibrary(WORD major)
{
    // The events have no interface to derive a description from here, so they are listed by hand.
    // Ids and argument types must match what the Fire calls send, such as one VT_I4 for a changed
    // preference.
    com::InterfaceDescription events;
    events.iid = __uuidof(DVortellEvents);
    events.name = L"DVortellEvents";
    events.helpString = L"Events of the host application";
    events.members = {
        {voEventDocumentClosing, L"DocumentClosing", INVOKE_FUNC, {}, VT_EMPTY, {}},
        {voEventPreferenceChanged, L"PreferenceChanged", INVOKE_FUNC, {VT_I4}, VT_EMPTY, {}},
        {voEventActiveDocumentChanged, L"ActiveDocumentChanged", INVOKE_FUNC, {}, VT_EMPTY, {}},
        {voEventDocumentOpened, L"DocumentOpened", INVOKE_FUNC, {VT_BSTR}, VT_EMPTY, {}},
        {voEventApplicationExiting, L"ApplicationExiting", INVOKE_FUNC, {}, VT_EMPTY, {}},
    };

    com::TypeLibraryDescription library;
    library.libid = LIBID_VOPublished;
    library.major = major;
    library.minor = 0;
    library.name = L"VOPublished";
    library.helpString = L"Vortell published interfaces";
    // DocumentClosing and the other application events go in beside the interfaces, so one library
    // describes both the calls and the events.
    library.interfaces = {com::DescribeInterface<IVortell>(L"IVortell"),
                          com::DescribeInterface<IVoAddin>(L"IVoAddin"),
                          std::move(events),
                          DescribePartDocEvents(),
                          DescribeModelViewEvents(),
                          VoTaskpaneView::DescribeEvents()};
    return library;
}
} // namespace

HRESULT VoApplication::FinalConstruct()
{
    CComObject<VoModeler>* modeler = nullptr;
    if (const HRESULT hr = CComObject<VoModeler>::CreateInstance(&modeler); FAILED(hr))
        return hr;
    // CreateInstance returns an object with no references; this assignment takes the first one and
    // keeps the modeller for the application's life.
    m_modeler = modeler;
    // These entries also fix which preferences exist: the getter and setter refuse a key that is
    // not here. The angle step is one degree in radians, about 0.01745.
    m_preferences = {{voPrefLengthStep, 0.001},
                     {voPrefLengthStepInch, 0.00254},
                     {voPrefAngleStep, std::numbers::pi / 180}};
    return S_OK;
}

void VoApplication::FinalRelease()
{
    // Pages go first because their handlers may live in add-in modules, which must still be loaded
    // when the pages close.
    m_pages.CloseAll();
    m_addins.UnloadAll();
    // Moved out of the member so that a call arriving while a view is deleted finds an empty list,
    // not the one being walked.
    const auto taskpanes = std::move(m_taskpanes);
    for (const auto& taskpane : taskpanes)
        taskpane->DeleteView();
}

void VoApplication::Initialise(const std::wstring& revision, const std::wstring& language)
{
    m_revision = revision;
    m_language = language;
    // Replaces the menus built for the default language, along with any items in them, so this has
    // to run before add-ins add theirs.
    m_menus = std::make_unique<HostMenus>(language);
    m_typeLibrary =
        std::make_unique<com::TypeLibraryRegistration>(DescribeLibrary(MajorRevision(revision)));
}

const std::wstring& VoApplication::LastOpenError()
{
    return lastOpenError;
}

STDMETHODIMP VoApplication::GetRevision(BSTR* revision)
{
    return CopyToBstr(m_revision, revision);
}

STDMETHODIMP VoApplication::GetLanguage(BSTR* language)
{
    return CopyToBstr(m_language, language);
}

STDMETHODIMP VoApplication::GetActiveDocument(IModelDoc2** document)
{
    if (document == nullptr)
        return E_POINTER;
    // CopyTo adds a reference for the caller; with no active document it writes null and the
    // result is S_FALSE.
    m_active.CopyTo(document);
    return m_active ? S_OK : S_FALSE;
}

STDMETHODIMP VoApplication::GetGeometryEngine(IModeler** modeler)
{
    return m_modeler.CopyTo(modeler);
}

void VoApplication::MakeActive(IModelDoc2* document)
{
    // Compares COM identity, since the same document may come in through different interface
    // pointers. Null matches only null, which means no document is active.
    const bool same = m_active == nullptr ? document == nullptr
                                          : document != nullptr && m_active.IsEqualObject(document);
    if (same)
        return;
    // Set before the event, so a sink that asks for the active document gets the new one.
    // Activating the active document again fires nothing.
    m_active = document;
    m_events.Fire(voEventActiveDocumentChanged);
}

STDMETHODIMP VoApplication::OpenPart(LPCWSTR path, IModelDoc2** document)
{
    if (path == nullptr || document == nullptr)
        return E_POINTER;
    *document = nullptr;
    const std::filesystem::path file = canonicalPath(std::filesystem::path(win32::toUtf8(path)));
    // A document that is being closed does not count as open: opening its file from a closing
    // event reads the file anew and gives a second document.
    for (const auto& open : m_documents)
        if (open->path() == file && !open->IsClosing())
        {
            lastOpenError.clear();
            // Holds the document while the sinks run, as one of them may close it. The loop
            // returns without touching its iterator again, so a changed list does no harm.
            const CComPtr<IModelDoc2> reopened(open.p);
            MakeActive(reopened);
            return reopened.CopyTo(document);
        }

    PartModel model;
    try
    {
        // Reading comes before the document is created, so a bad file leaves the list, the active
        // document and the events untouched.
        model = ReadPartFile(file);
    }
    catch (const PartFileError& error)
    {
        lastOpenError = win32::fromUtf8(error.what());
        return VO_E_BADPARTFILE;
    }
    catch (const std::bad_alloc&)
    {
        lastOpenError = L"not enough memory to read " + win32::fromUtf8(file.string());
        return E_OUTOFMEMORY;
    }

    CComObject<VoPartDocument>* created = nullptr;
    if (const HRESULT hr = CComObject<VoPartDocument>::CreateInstance(&created); FAILED(hr))
    {
        lastOpenError = L"cannot create the document of " + win32::fromUtf8(file.string());
        return hr;
    }
    // Takes the first reference to the new object; if Initialise fails, leaving the function
    // releases and destroys it.
    const CComPtr<CComObject<VoPartDocument>> opened(created);
    if (const HRESULT hr = created->Initialise(file, std::move(model)); FAILED(hr))
    {
        lastOpenError = L"cannot open a view of " + win32::fromUtf8(file.string());
        return hr;
    }
    // Listed before the events fire, so sinks can already find it with GetFirstDocument and
    // GetNextDocument.
    m_documents.push_back(opened);
    lastOpenError.clear();
    const CComPtr<IModelDoc2> result(created);
    // Sinks get the file name without its folders, and hear of the opening before they hear of the
    // change of active document.
    m_events.FireWith(voEventDocumentOpened,
                      CComBSTR(win32::fromUtf8(file.filename().string()).c_str()));
    MakeActive(result);
    return result.CopyTo(document);
}

std::vector<CComPtr<CComObject<VoPartDocument>>>::iterator
VoApplication::FindOpen(IModelDoc2* document)
{
    // Matches by COM identity, so any interface pointer of the document will do. The iterator
    // returned is good only until the list changes, which a fired event can cause.
    const CComPtr<IModelDoc2> wanted(document);
    return std::find_if(m_documents.begin(), m_documents.end(),
                        [&](const auto& open)
                        { return wanted.IsEqualObject(static_cast<IModelDoc2*>(open.p)); });
}

STDMETHODIMP VoApplication::GetFirstDocument(IModelDoc2** document)
{
    if (document == nullptr)
        return E_POINTER;
    *document = nullptr;
    // Starts a walk in opening order that GetNextDocument continues until it returns S_FALSE.
    if (m_documents.empty())
        return S_FALSE;
    return CComPtr<IModelDoc2>(m_documents.front().p).CopyTo(document);
}

STDMETHODIMP VoApplication::GetNextDocument(IModelDoc2* after, IModelDoc2** next)
{
    if (next == nullptr)
        return E_POINTER;
    *next = nullptr;
    if (after == nullptr)
        return E_INVALIDARG;
    // The walk keeps no position of its own: it finds the given document again each time. One that
    // has been closed gives E_INVALIDARG, so a caller that closes documents along the way must
    // fetch the next one first.
    const auto found = FindOpen(after);
    if (found == m_documents.end())
        return E_INVALIDARG;
    if (found + 1 == m_documents.end())
        return S_FALSE;
    return CComPtr<IModelDoc2>((found + 1)->p).CopyTo(next);
}

STDMETHODIMP VoApplication::ActivateDocument(IModelDoc2* document)
{
    if (document == nullptr)
        return E_POINTER;
    const auto found = FindOpen(document);
    if (found == m_documents.end())
        return E_INVALIDARG;
    // The temporary pointer holds the document until MakeActive returns, even if a sink closes it
    // and the list drops its reference.
    MakeActive(CComPtr<IModelDoc2>(found->p));
    return S_OK;
}

STDMETHODIMP VoApplication::CloseDocument(IModelDoc2* document)
{
    if (document == nullptr)
        return E_POINTER;
    auto found = FindOpen(document);
    if (found == m_documents.end())
        return E_INVALIDARG;
    // Held while the sinks hear of it: a sink may let go of its own references. The
    // document stays listed until its own sinks and its views' sinks have heard.
    const CComPtr<CComObject<VoPartDocument>> closing = *found;
    if (closing->IsClosing())
        return S_OK; // closed again from inside the events of its closing
    // Marked before the first event, so that a nested close returns early and does not fire the
    // events or erase the entry twice.
    closing->MarkClosing();
    m_events.Fire(voEventDocumentClosing);
    closing->Close();
    // Sinks may have opened or closed other documents, which invalidates the earlier iterator.
    // This document is still listed, because nested closes of it stop at the check above.
    found = FindOpen(static_cast<IModelDoc2*>(closing.p));
    const auto index = found - m_documents.begin();
    m_documents.erase(found);
    // A sink may have activated another document meanwhile; then that choice stands.
    if (m_active.IsEqualObject(static_cast<IModelDoc2*>(closing.p)))
    {
        CComPtr<IModelDoc2> next;
        if (!m_documents.empty())
            next = m_documents[index > 0 ? index - 1 : 0].p;
        MakeActive(next);
    }
    return S_OK;
}

STDMETHODIMP VoApplication::RegisterAddinCallbacks(LONGLONG module, IDispatch* callbacks,
                                                   LONG cookie)
{
    return m_addins.RegisterCallbacks(module, callbacks, cookie);
}

STDMETHODIMP VoApplication::GetMenuName(LONG menu, BSTR* name)
{
    if (name == nullptr)
        return E_POINTER;
    *name = nullptr;
    const auto found = LocalizedMenuName(m_language, menu);
    return found ? CopyToBstr(*found, name) : E_INVALIDARG;
}

STDMETHODIMP VoApplication::AddMenuItem(LONG documentKind, LONG cookie, BSTR item, LONG position,
                                        BSTR callback, BSTR updateCallback, BSTR hint, BSTR bitmap,
                                        LONG* status)
{
    // The status is 0 on every failure past this check. A refusal by the menus also gives 0, but
    // with S_OK, so callers must read the status as well as the result.
    if (status == nullptr)
        return E_POINTER;
    *status = 0;
    if (item == nullptr || callback == nullptr)
        return E_POINTER;
    // An item is tied to the add-in whose callback it runs, so the cookie must be one the add-in
    // host knows.
    if (!m_addins.IsCookie(cookie))
        return E_INVALIDARG;
    MenuItemRecord record;
    record.documentKind = documentKind;
    record.cookie = cookie;
    record.callback = TextOf(callback);
    record.updateCallback = TextOf(updateCallback);
    record.hint = TextOf(hint);
    record.bitmap = TextOf(bitmap);
    *status = m_menus->Add(std::move(record), TextOf(item), position) ? 1 : 0;
    return S_OK;
}

STDMETHODIMP VoApplication::RemoveMenuItem(LONG documentKind, BSTR item, BSTR callback,
                                           VARIANT_BOOL* removed)
{
    if (removed == nullptr)
        return E_POINTER;
    const bool found = m_menus->Remove(documentKind, TextOf(item), TextOf(callback));
    *removed = found ? VARIANT_TRUE : VARIANT_FALSE;
    return found ? S_OK : S_FALSE;
}

STDMETHODIMP VoApplication::GetUserPreferenceDouble(LONG preference, double* value)
{
    if (value == nullptr)
        return E_POINTER;
    const auto found = m_preferences.find(preference);
    if (found == m_preferences.end())
        return E_INVALIDARG;
    *value = found->second;
    return S_OK;
}

STDMETHODIMP VoApplication::SetUserPreferenceDouble(LONG preference, double value)
{
    // An unknown preference is refused, not added.
    const auto found = m_preferences.find(preference);
    if (found == m_preferences.end())
        return E_INVALIDARG;
    // Stored before the event, so sinks read the new value. The event fires even when the value is
    // the same as before.
    found->second = value;
    m_events.FireWith(voEventPreferenceChanged, preference);
    return S_OK;
}

STDMETHODIMP VoApplication::ShowPopupNote(LONG x, LONG y, LONG placement, BSTR title, BSTR message,
                                          BSTR footnote)
{
    if (placement != voNoteRight && placement != voNoteLeft)
        return E_INVALIDARG;
    // The note shown until now is marked removed first, so at most the last entry can still be
    // showing. A wrong placement returns earlier and leaves that note alone.
    RemovePopupNote();
    // When notes are not kept, the list holds just the newest one.
    if (!m_keepNotes)
        m_notes.clear();
    m_notes.push_back({x, y, placement, TextOf(title), TextOf(message), TextOf(footnote)});
    return S_OK;
}

STDMETHODIMP VoApplication::RemovePopupNote()
{
    // Looking at the last entry is enough, since showing a note removes the one before it. A
    // second call returns S_FALSE.
    if (m_notes.empty() || m_notes.back().removed)
        return S_FALSE;
    m_notes.back().removed = true;
    return S_OK;
}

STDMETHODIMP VoApplication::LoadAddinModule(BSTR path, LONG* status)
{
    if (path == nullptr)
        return E_POINTER;
    return m_addins.LoadModule(TextOf(path), status);
}

STDMETHODIMP VoApplication::GetAddinObject(BSTR classId, IDispatch** addin)
{
    if (classId == nullptr)
        return E_POINTER;
    return m_addins.ObjectOfClass(this, TextOf(classId), addin);
}

STDMETHODIMP VoApplication::WriteLine(BSTR line)
{
    // A null line is written as an empty one.
    m_journal.push_back(TextOf(line));
    return S_OK;
}

void VoApplication::LoadRegisteredAddins()
{
    // The results are not looked at, so an add-in that fails to load does not keep the next ones
    // from being tried.
    for (const std::wstring& progId : RegisteredAddins())
        m_addins.LoadByProgId(this, progId);
}

HRESULT VoApplication::LoadAddin(const std::wstring& progId)
{
    return m_addins.LoadByProgId(this, progId);
}

std::vector<AddinRecord> VoApplication::Addins() const
{
    return m_addins.Records();
}

void VoApplication::UnloadAddins()
{
    // Held: the add-ins may hold the last references to the application.
    const CComPtr<IVortell> self(this);
    // Fired while the add-ins are still loaded, so their sinks can respond; the pages then close
    // before the modules go.
    m_events.Fire(voEventApplicationExiting);
    m_pages.CloseAll();
    m_addins.UnloadAll();
}

std::vector<MenuItemRecord> VoApplication::MenuItems() const
{
    return m_menus->Items();
}

std::vector<CallbackRecord> VoApplication::Callbacks() const
{
    return m_addins.Callbacks();
}

HRESULT VoApplication::ChooseMenuItem(LONG documentKind, const std::wstring& item)
{
    const MenuItemRecord* found = m_menus->Find(documentKind, item);
    if (found == nullptr)
        return E_INVALIDARG;
    // Copied out because the callback may add or remove menu items, after which the record pointer
    // may no longer be valid.
    const LONG cookie = found->cookie;
    const std::wstring callback = found->callback;
    return m_addins.CallCallback(cookie, callback, {});
}

HRESULT VoApplication::CallAddinCallback(LONG cookie, const std::wstring& name,
                                         std::vector<VARIANT> arguments)
{
    return m_addins.CallCallback(cookie, name, std::move(arguments));
}

std::vector<std::wstring> VoApplication::JournalLines() const
{
    return m_journal;
}
} // namespace vortell

namespace vortell
{
STDMETHODIMP VoApplication::CreateTaskpaneView(BSTR bitmap, BSTR tooltip, IVoTaskpaneView** view)
{
    if (view == nullptr)
        return E_POINTER;
    *view = nullptr;
    // Deleted panes are dropped here, not when they are deleted, so the list does not change under
    // a pane that is still running its own deletion.
    std::erase_if(m_taskpanes, [](const auto& taskpane) { return taskpane->Deleted(); });
    CComObject<VoTaskpaneView>* created = nullptr;
    if (const HRESULT hr = CComObject<VoTaskpaneView>::CreateInstance(&created); FAILED(hr))
        return hr;
    // Takes the first reference, so a pane that fails to initialise is destroyed on return and
    // never listed.
    const CComPtr<CComObject<VoTaskpaneView>> held(created);
    if (!created->Initialise(bitmap != nullptr ? bitmap : L"", tooltip != nullptr ? tooltip : L""))
        return E_FAIL;
    m_taskpanes.push_back(held);
    return created->QueryInterface(__uuidof(IVoTaskpaneView), reinterpret_cast<void**>(view));
}

std::vector<TaskpaneRecord> VoApplication::TaskpaneViews() const
{
    std::vector<TaskpaneRecord> records;
    // Deleted panes may still be in the list and are passed over. ControlActive is asked only of a
    // pane that has a control.
    for (const auto& taskpane : m_taskpanes)
        if (!taskpane->Deleted())
            records.push_back({taskpane->Window(), taskpane->Bitmap(), taskpane->Tooltip(),
                               IsWindowVisible(taskpane->Window()) != FALSE,
                               taskpane->HasControl() && taskpane->ControlActive()});
    return records;
}

bool VoApplication::PreTranslateMessage(MSG* message)
{
    // Works on a copy, as handling a message may create panes and change the list. The copy also
    // keeps each pane alive, and Deleted is asked again for each in turn. The first pane to take
    // the message ends the search.
    const auto taskpanes = m_taskpanes;
    for (const auto& taskpane : taskpanes)
        if (!taskpane->Deleted() && taskpane->PreTranslate(message))
            return true;
    return false;
}
} // namespace vortell
