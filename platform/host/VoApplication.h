// The host application: its open documents, the active one, the modeller, the add-ins
// with their menu items and callbacks, the journal, the user preferences and the
// application events.
#pragma once

#include "AddinHost.h"
#include "HostMenus.h"
#include "LiveHostObject.h"
#include "VoPartDocument.h"
#include "VoPropertyManagerPages.h"
#include "VoTaskpaneView.h"

#include <VoPublished.h>
#include <atlcom.h>
#include <com/TypeCatalogue.h>
#include <vortell/HostControl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vortell
{
// One object serves add-ins through the COM interfaces in its map and the hosting program through
// HostControl, which is not in the map and so cannot be reached with QueryInterface. The
// single-thread model means reference counts are not interlocked: calls belong on the thread that
// owns the object.
class VoApplication : public CComObjectRootEx<CComSingleThreadModel>,
                      public LiveHostObject,
                      public IDispatchImpl<IVortell>,
                      public IConnectionPointContainerImpl<VoApplication>,
                      public IVoJournal,
                      public IVoPropertyManager,
                      public HostControl
{
public:
    BEGIN_COM_MAP(VoApplication)
    COM_INTERFACE_ENTRY(IVortell)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IConnectionPointContainer)
    COM_INTERFACE_ENTRY(IVoJournal)
    COM_INTERFACE_ENTRY(IVoPropertyManager)
    END_COM_MAP()

    BEGIN_CONNECTION_POINT_MAP(VoApplication)
    CONNECTION_POINT_ENTRY(m_events)
    END_CONNECTION_POINT_MAP()

    HRESULT FinalConstruct();
    // ATL calls this when the last reference is gone, before the destructor, while all members can
    // still be used.
    void FinalRelease();

    // Sets what the host reports and describes its type library at the revision's major
    // version; called once, before the application is handed out.
    void Initialise(const std::wstring& revision, const std::wstring& language);

    STDMETHOD(GetRevision)(BSTR* revision) override;
    STDMETHOD(GetLanguage)(BSTR* language) override;
    STDMETHOD(GetActiveDocument)(IModelDoc2** document) override;
    STDMETHOD(GetGeometryEngine)(IModeler** modeler) override;
    // Gives the document already open when the path leads to the same file, and makes it active in
    // either case.
    STDMETHOD(OpenPart)(LPCWSTR path, IModelDoc2** document) override;
    STDMETHOD(GetFirstDocument)(IModelDoc2** document) override;
    // S_FALSE with null marks the end of the list; E_INVALIDARG means that the given document is
    // not open.
    STDMETHOD(GetNextDocument)(IModelDoc2* after, IModelDoc2** next) override;
    STDMETHOD(ActivateDocument)(IModelDoc2* document) override;
    // Returns S_OK without doing more when called for a document whose closing is under way.
    STDMETHOD(CloseDocument)(IModelDoc2* document) override;
    STDMETHOD(RegisterAddinCallbacks)(LONGLONG module, IDispatch* callbacks, LONG cookie) override;
    STDMETHOD(GetMenuName)(LONG menu, BSTR* name) override;
    // Takes a one-dimensional array of exactly six BSTRs. Texts 0 to 3 become the callback's
    // arguments, text 4 is the add-in's cookie and text 5 the callback's name; texts 0, 2 and 4
    // are read as decimal numbers, giving 0 if they spell none.
    STDMETHOD(RunCommand)(LONG command, VARIANT arguments, VARIANT* answer) override;
    STDMETHOD(AddMenuItem)
    (LONG documentKind, LONG cookie, BSTR item, LONG position, BSTR callback, BSTR updateCallback,
     BSTR hint, BSTR bitmap, LONG* status) override;
    STDMETHOD(RemoveMenuItem)
    (LONG documentKind, BSTR item, BSTR callback, VARIANT_BOOL* removed) override;
    STDMETHOD(GetUserPreferenceDouble)(LONG preference, double* value) override;
    STDMETHOD(SetUserPreferenceDouble)(LONG preference, double value) override;
    STDMETHOD(LoadAddinModule)(BSTR path, LONG* status) override;
    STDMETHOD(GetAddinObject)(BSTR classId, IDispatch** addin) override;
    STDMETHOD(CreateTaskpaneView)(BSTR bitmap, BSTR tooltip, IVoTaskpaneView** view) override;
    STDMETHOD(ShowPopupNote)
    (LONG x, LONG y, LONG placement, BSTR title, BSTR message, BSTR footnote) override;
    // Leaves the note in the list and only marks it, so PopupNotes can still report it.
    STDMETHOD(RemovePopupNote)() override;

    STDMETHOD(WriteLine)(BSTR line) override;
    STDMETHOD(CreatePage)
    (BSTR title, LONG options, IUnknown* handler, LONG* error, IVoPMPage** page) override
    {
        return m_pages.CreatePage(title, options, handler, error, page);
    }

    void LoadRegisteredAddins() override;
    HRESULT LoadAddin(const std::wstring& progId) override;
    std::vector<AddinRecord> Addins() const override;
    // Fires the exiting event, then closes pages and unloads add-ins; the open documents are not
    // touched.
    void UnloadAddins() override;
    std::vector<MenuItemRecord> MenuItems() const override;
    std::vector<CallbackRecord> Callbacks() const override;
    HRESULT ChooseMenuItem(LONG documentKind, const std::wstring& item) override;
    // A vector of VARIANT frees nothing by itself, so the caller that made the strings keeps them
    // alive for the call and frees them, as RunCommand does with its CComBSTRs.
    HRESULT CallAddinCallback(LONG cookie, const std::wstring& name,
                              std::vector<VARIANT> arguments) override;
    std::vector<PMPageRecord> PropertyManagerPages() const override { return m_pages.Records(); }
    HRESULT CheckPMGroup(std::size_t page, LONG groupId, bool checked) override
    {
        return m_pages.CheckGroup(page, groupId, checked);
    }
    HRESULT ChoosePMItem(std::size_t page, LONG controlId, LONG item) override
    {
        return m_pages.ChooseItem(page, controlId, item);
    }
    std::vector<HelpCommandRecord> HelpCommands() const override { return m_helpCommands; }
    void SetHelpCommandAnswer(HelpCommandAnswer answer) override { m_helpAnswer = answer; }
    std::vector<std::wstring> JournalLines() const override;
    std::size_t ApplicationEventSinks() const override { return m_events.GetConnectionCount(); }
    std::vector<TaskpaneRecord> TaskpaneViews() const override;
    std::vector<PopupNoteRecord> PopupNotes() const override { return m_notes; }
    // Switching this off does not empty the list at once; the next ShowPopupNote does.
    void KeepPopupNotes(bool keep) override { m_keepNotes = keep; }
    bool PreTranslateMessage(MSG* message) override;

    // Why the last OpenPart on this thread failed; empty after a success.
    static const std::wstring& LastOpenError();

    CComConnectionPoint m_events{this, __uuidof(DVortellEvents)};

private:
    // The open document that is the given object, or end.
    std::vector<CComPtr<CComObject<VoPartDocument>>>::iterator FindOpen(IModelDoc2* document);
    // Null means that no document is active. Sinks run inside this call, so the caller must hold
    // the document itself.
    void MakeActive(IModelDoc2* document);

    std::wstring m_revision = L"26.0.0";
    std::wstring m_language = L"english";
    // Null until Initialise, which needs the revision to know the library's major version.
    std::unique_ptr<com::TypeLibraryRegistration> m_typeLibrary;
    // Kept in opening order, which GetNextDocument follows and CloseDocument uses to choose the
    // next active document.
    std::vector<CComPtr<CComObject<VoPartDocument>>> m_documents;
    // A reference of its own beside the one in the list, so closing has to move it on or the
    // closed document would stay alive.
    CComPtr<IModelDoc2> m_active;
    CComPtr<IModeler> m_modeler;
    // Built from m_language, which therefore has to be declared above it: members are initialised
    // in order of declaration.
    std::unique_ptr<HostMenus> m_menus = std::make_unique<HostMenus>(m_language);
    std::map<LONG, double> m_preferences;
    std::vector<std::wstring> m_journal;
    // RunCommand adds each well-formed help command before it looks at the answer to give, so
    // failed and declined ones are here too.
    std::vector<HelpCommandRecord> m_helpCommands;
    std::vector<PopupNoteRecord> m_notes;
    bool m_keepNotes = true;
    // Fail makes RunCommand return E_FAIL, Decline gives S_OK with a false answer, and CallBack
    // runs the add-in's callback and answers true if it succeeds.
    HelpCommandAnswer m_helpAnswer = HelpCommandAnswer::CallBack;
    // Members are destroyed in reverse order, add-ins before pages, so FinalRelease closes the
    // pages itself beforehand.
    VoPropertyManagerPages m_pages;
    AddinHost m_addins;
    // Every pane made, deleted ones until the next pane is made.
    std::vector<CComPtr<CComObject<VoTaskpaneView>>> m_taskpanes;
};
} // namespace vortell
