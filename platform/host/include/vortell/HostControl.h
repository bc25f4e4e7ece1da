// What the host program and tests drive of the stand-in host beyond its published
// interfaces: starting it with a given revision and language, its list of add-ins, the
// menu items and callbacks the add-ins gave it, and the journal they wrote.
#pragma once

#include "VortellApi.h"

#include <VoPublished.h>

#include <string>
#include <vector>

namespace vortell
{
// One add-in the host tried to load.
struct AddinRecord
{
    std::wstring progId;
    // The class's "{...}" text; empty when the ProgID did not lead to a class.
    std::wstring classId;
    // S_OK when the object was made and ConnectToHost succeeded; else why not.
    HRESULT result = S_OK;
    // What the add-in answered in ConnectToHost.
    bool connected = false;
    LONG cookie = 0;
};

struct MenuItemRecord
{
    LONG documentKind = 0;
    std::wstring menu;
    // The item's own text, without the "@menu" part.
    std::wstring text;
    LONG cookie = 0;
    std::wstring callback;
    std::wstring updateCallback;
    std::wstring hint;
    std::wstring bitmap;
};

struct CallbackRecord
{
    LONG cookie = 0;
    LONGLONG module = 0;
};

// One help command an add-in asked the host for (IVortell::RunCommand, voCommandAddinHelp):
// its six texts, a null text as empty.
struct HelpCommandRecord
{
    std::vector<std::wstring> texts;
};

// A control of a property-manager page as the add-in set it up (fields of other kinds
// stay at their defaults).
struct PMControlRecord
{
    LONG id = 0;
    LONG kind = 0; // a VoPMControlKind
    std::wstring caption;
    std::wstring tooltip;
    bool visible = true;
    bool enabled = true;
    std::wstring text;
    bool checked = false;
    std::vector<std::wstring> items;
    LONG height = 0;
    std::vector<LONG> filters;
    LONG unit = 0;
    double value = 0;
    double minimum = 0;
    double maximum = 0;
    double step = 0;
};

struct PMGroupRecord
{
    LONG id = 0;
    std::wstring caption;
    LONG options = 0;
    bool checked = false;
    std::vector<PMControlRecord> controls;
};

// A property-manager page an add-in made, in the order of creation.
struct PMPageRecord
{
    std::wstring title;
    LONG options = 0;
    std::wstring message;
    LONG messageDisplay = 0;
    // How many times it was shown.
    int shown = 0;
    bool closed = false;
    std::vector<PMGroupRecord> groups;
};

// How the host answers the help commands of add-ins.
enum class HelpCommandAnswer
{
    CallBack, // carries it out: calls the add-in's help callback and answers VARIANT_TRUE
    Decline,  // answers VARIANT_FALSE: the add-in opens its help itself
    Fail,     // the call fails with E_FAIL
};

// A task pane an add-in made (IVortell::CreateTaskpaneView) that is not deleted yet.
struct TaskpaneRecord
{
    HWND window = nullptr;
    std::wstring bitmap;
    std::wstring tooltip;
    bool visible = false;
    // The pane holds a control that is active in its window.
    bool controlActive = false;
};

// A note an add-in had the host show (IVortell::ShowPopupNote), a null text as empty.
struct PopupNoteRecord
{
    LONG x = 0;
    LONG y = 0;
    LONG placement = 0;
    std::wstring title;
    std::wstring message;
    std::wstring footnote;
    // Taken down by RemovePopupNote or replaced by the next note.
    bool removed = false;
};

class HostControl
{
public:
    // Creates every add-in of the host's add-in list (RegisteredAddins) by its ProgID and
    // connects it; one record per add-in, in the list's order.
    virtual void LoadRegisteredAddins() = 0;
    // Creates one add-in by its ProgID and connects it; its record's result.
    virtual HRESULT LoadAddin(const std::wstring& progId) = 0;
    virtual std::vector<AddinRecord> Addins() const = 0;
    // Tells the add-ins' sinks that the host exits, disconnects every add-in whose
    // connection succeeded, releases them all and unloads the modules no longer used.
    virtual void UnloadAddins() = 0;

    virtual std::vector<MenuItemRecord> MenuItems() const = 0;
    virtual std::vector<CallbackRecord> Callbacks() const = 0;
    // Chooses the menu item of that text (as AddMenuItem got it, "@menu" included; "&"
    // marks do not count): calls its callback by name on the callback object its add-in
    // registered. E_INVALIDARG when there is no such item, E_UNEXPECTED when its add-in
    // registered no callbacks, else the call's result (DISP_E_UNKNOWNNAME for a name the
    // object does not have).
    virtual HRESULT ChooseMenuItem(LONG documentKind, const std::wstring& item) = 0;
    // Calls a callback by name with arguments given first argument first.
    virtual HRESULT CallAddinCallback(LONG cookie, const std::wstring& name,
                                      std::vector<VARIANT> arguments) = 0;

    virtual std::vector<PMPageRecord> PropertyManagerPages() const = 0;
    // The user checks or clears the check box of a group of a page, or chooses an item of a
    // list box or combo box: the page's handler is told. E_INVALIDARG for a page, group or
    // control that is not there, or a closed page.
    virtual HRESULT CheckPMGroup(std::size_t page, LONG groupId, bool checked) = 0;
    virtual HRESULT ChoosePMItem(std::size_t page, LONG controlId, LONG item) = 0;

    // The help commands add-ins asked for, oldest first, and how the next ones are answered
    // (CallBack until set).
    virtual std::vector<HelpCommandRecord> HelpCommands() const = 0;
    virtual void SetHelpCommandAnswer(HelpCommandAnswer answer) = 0;
    virtual std::vector<std::wstring> JournalLines() const = 0;
    // The sinks advised on the application's events.
    virtual std::size_t ApplicationEventSinks() const = 0;

    virtual std::vector<TaskpaneRecord> TaskpaneViews() const = 0;
    // The notes shown, oldest first.
    virtual std::vector<PopupNoteRecord> PopupNotes() const = 0;
    // Whether the notes shown from now on are kept (they are from the start); off, only the
    // last note is kept, so that a caller that never reads them does not keep one per note.
    virtual void KeepPopupNotes(bool keep) = 0;
    // The host's message loop step before dispatching: the control of the task pane
    // the message's window belongs to may take it (keyboard handling). True when taken.
    virtual bool PreTranslateMessage(MSG* message) = 0;

protected:
    ~HostControl() = default;
};

// The language names a host may report.
VORTELL_API const std::vector<std::wstring>& HostLanguages();

// A new application that reports the revision ("major[.minor[.service]]", digits) and
// the language (one of HostLanguages, exactly); E_INVALIDARG for others. The caller holds
// the one reference; it unloads the add-ins before releasing it, since connected add-ins
// hold the application.
VORTELL_API HRESULT CreateVortellHost(const std::wstring& revision, const std::wstring& language,
                                      IVortell** application);
// The control side of an application this library made; null for any other object.
VORTELL_API HostControl* GetHostControl(IVortell* application);

// The host's add-in list, as an installer writes it: registers the module's classes
// (its DllRegisterServer) and lists the ProgID to be loaded at start. Failures:
// HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND) for a module that cannot be loaded,
// CO_E_ERRORINDLL for one without DllRegisterServer, the module's own failure, or
// E_FAIL when the list cannot be written. Registering again is harmless.
VORTELL_API HRESULT RegisterAddin(const std::wstring& modulePath, const std::wstring& progId);
// Takes the ProgID off the list and unregisters the module's classes (DllUnregisterServer).
VORTELL_API HRESULT UnregisterAddin(const std::wstring& modulePath, const std::wstring& progId);
// The ProgIDs of the list, sorted.
VORTELL_API std::vector<std::wstring> RegisteredAddins();
// A short text for a loading result: what failed.
VORTELL_API std::wstring DescribeAddinResult(HRESULT result);
} // namespace vortell
