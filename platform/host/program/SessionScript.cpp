/*
 * Plays a script of user actions against a started host and prints what they show. RunSession
 * reads the options, opens the script, creates the host and loads its add-ins; PlayScript splits
 * each line into words and hands them to a Session, whose command table picks the method to call.
 * Commands act on documents by file name and on the task pane through a simulated mouse and
 * keyboard. A CommandError thrown at any depth stops the script at its line, and the add-ins are
 * still unloaded before COM is shut down.
 */
#include "SessionScript.h"

#include "HostOptions.h"

#include <VoPublished.h>
#include <atlbase.h>
#include <commctrl.h>
#include <objbase.h>
#include <uidriver/Driver.h>
#include <uidriver/TreeItems.h>
#include <uidriver/WindowSearch.h>
#include <vortell/DocumentControl.h>
#include <vortell/HostControl.h>
#include <vortell/HostStart.h>
#include <win32/observe.h>
#include <win32/utf8.h>

#include <htmlhelp.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>

namespace qelvane::host
{
namespace
{
// Takes over the BSTR and frees it, so the caller must not use it again. Null gives an empty text.
// The length comes from SysStringLen, so embedded null characters are kept.
std::wstring TakeText(BSTR text)
{
    std::wstring copy(text != nullptr ? text : L"", text != nullptr ? SysStringLen(text) : 0);
    SysFreeString(text);
    return copy;
}

// A failed command: the session stops with its message.
struct CommandError
{
    std::string message;
};

std::string HexStatus(HRESULT hr)
{
    std::ostringstream text;
    // Going through the unsigned ULONG keeps a negative status from being sign-extended: E_FAIL
    // prints as 0x80004005.
    text << "0x" << std::hex << static_cast<unsigned long>(static_cast<ULONG>(hr));
    return text.str();
}

// Only failure codes throw. S_FALSE counts as success here, so a command that cares about it must
// test for it itself.
void Check(HRESULT hr, const std::string& what)
{
    if (FAILED(hr))
        throw CommandError{what + " failed (" + HexStatus(hr) + ")"};
}

// The words of a line: separated by blanks; "..." keeps blanks inside one word.
std::vector<std::string> SplitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool inWord = false;
    for (char c : line)
    {
        // A quote switches quoting on or off and is not kept, even in the middle of a word: type
        // 12 "a b"c gives the words type, 12 and a bc. There is no way to write a quote character
        // itself.
        if (c == '"')
        {
            quoted = !quoted;
            // Marks a word as begun even if nothing follows, so that "" gives an empty word
            // instead of none.
            inWord = true;
        }
        else if (!quoted && (c == ' ' || c == '\t'))
        {
            // Several blanks in a row end only one word, because inWord is already false at the
            // second. The exchange empties word for the next one.
            if (inWord)
                words.push_back(std::exchange(word, {}));
            inWord = false;
        }
        else
        {
            word += c;
            inWord = true;
        }
    }
    if (quoted)
        throw CommandError{"a quoted word does not end"};
    // The last word has no blank after it to end it.
    if (inWord)
        words.push_back(word);
    return words;
}

// Reads a decimal number that must fill the whole word. For "12x" stol uses two of three
// characters, so the word is refused; text without digits or out of long's range makes stol throw,
// and both cases end in the same message.
LONG Number(const std::string& word, const std::string& what)
{
    try
    {
        std::size_t used = 0;
        const long value = std::stol(word, &used);
        if (used == word.size())
            return static_cast<LONG>(value);
    }
    catch (const std::exception&)
    {
    }
    throw CommandError{what + " must be a whole number, not \"" + word + "\""};
}

// The pane's result tree and its context menu's zoom command.
constexpr int kResultTreeId = 6002;
constexpr UINT kZoomCommand = 32807;

// The state of one script run: the host, the folder that file names are relative to, the output
// and the input driver. It is also the target of the help hook while it lives.
class Session
{
public:
    Session(IVortell* host, std::filesystem::path folder, std::ostream& out)
        : m_host(host), m_control(*vortell::GetHostControl(host)), m_folder(std::move(folder)),
          m_out(out)
    {
        // The hook holds this object's address, which is why the destructor takes the hook out
        // again and why the class cannot be copied.
        win32::observe::setHtmlHelpHook([this](const win32::observe::HtmlHelpRecord& call)
                                        { PrintHelpCall(call); });
    }

    ~Session() { win32::observe::setHtmlHelpHook({}); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Needs at least one word. The words are passed on whole, so an action finds its first
    // argument at words[1].
    void Run(const std::vector<std::string>& words)
    {
        const auto found = Commands().find(words[0]);
        if (found == Commands().end())
            throw CommandError{"unknown command \"" + words[0] + "\""};
        const auto& [arity, action] = found->second;
        // The command's name is not counted: "type 12 5" has three words and matches the arity 2.
        if (words.size() - 1 != arity)
            throw CommandError{words[0] + " takes " + std::to_string(arity) + " argument" +
                               (arity == 1 ? "" : "s")};
        (this->*action)(words);
    }

private:
    using Action = void (Session::*)(const std::vector<std::string>&);

    // Gives for each command its number of arguments and its method. Run enforces that number, so
    // the methods index words without checking; a method that reads words[3] needs an arity of at
    // least 3 here.
    static const std::map<std::string, std::pair<std::size_t, Action>>& Commands()
    {
        static const std::map<std::string, std::pair<std::size_t, Action>> commands = {
            {"open", {1, &Session::Open}},
            {"activate", {1, &Session::Activate}},
            {"change", {1, &Session::Change}},
            {"property", {2, &Session::Property}},
            {"undo", {1, &Session::Undo}},
            {"save", {1, &Session::Save}},
            {"save-as", {2, &Session::SaveAs}},
            {"units", {5, &Session::Units}},
            {"busy", {2, &Session::Busy}},
            {"view-open", {1, &Session::ViewOpen}},
            {"view-close", {2, &Session::ViewClose}},
            {"redraw", {1, &Session::Redraw}},
            {"close", {1, &Session::Close}},
            {"menu", {1, &Session::Menu}},
            {"press", {1, &Session::Press}},
            {"type", {2, &Session::Type}},
            {"choose", {1, &Session::Choose}},
            {"zoom", {1, &Session::Zoom}},
            {"print", {1, &Session::Print}},
        };
        return commands;
    }

    // The open document of that file name.
    CComPtr<IModelDoc2> Document(const std::string& name)
    {
        CComPtr<IModelDoc2> document;
        // Walks the host's documents until the name matches exactly, including case. If two open
        // documents share a file name, the first one the host lists is taken.
        for (HRESULT hr = m_host->GetFirstDocument(&document); hr == S_OK && document;)
        {
            BSTR fileName = nullptr;
            document->GetFileName(&fileName);
            if (win32::toUtf8(TakeText(fileName)) == name)
                return document;
            // A fresh pointer in each round, as CComPtr's operator& expects an empty one.
            // Assigning it to document releases the previous document.
            CComPtr<IModelDoc2> next;
            hr = m_host->GetNextDocument(document, &next);
            document = next;
        }
        throw CommandError{"no open document is named \"" + name + "\""};
    }

    // An unknown name throws in Document, so the callers go straight on to the control.
    vortell::DocumentControl& ControlOf(const std::string& name)
    {
        return *vortell::GetDocumentControl(Document(name));
    }

    void Open(const std::vector<std::string>& words)
    {
        // A relative name is looked up in m_folder; an absolute one replaces the folder, as the
        // path operator / does.
        const std::filesystem::path path = m_folder / words[1];
        CComPtr<IModelDoc2> document;
        // Reports the host's own text about the failed open instead of a status code, so it does
        // not go through Check.
        if (FAILED(m_host->OpenPart(win32::fromUtf8(path.string()).c_str(), &document)))
            throw CommandError{win32::toUtf8(vortell::GetLastOpenError())};
    }

    void Activate(const std::vector<std::string>& words)
    {
        Check(m_host->ActivateDocument(Document(words[1])), "activating " + words[1]);
    }

    void Change(const std::vector<std::string>& words)
    {
        Check(ControlOf(words[1]).ChangeModel(), "changing " + words[1]);
    }

    void Property(const std::vector<std::string>& words)
    {
        Check(ControlOf(words[1]).EditProperty(win32::fromUtf8(words[2])), "editing " + words[1]);
    }

    void Undo(const std::vector<std::string>& words)
    {
        // Nothing to undo is reported and the script goes on. Check could not tell this case
        // apart, because S_FALSE is a success code.
        if (ControlOf(words[1]).UndoChange() == S_FALSE)
            m_out << "nothing to undo in " << words[1] << '\n';
    }

    void Save(const std::vector<std::string>& words)
    {
        Check(ControlOf(words[1]).Save(), "saving " + words[1]);
    }

    void SaveAs(const std::vector<std::string>& words)
    {
        // Resolved like the name in Open, so a file saved under a relative name can be opened
        // again by that name.
        const std::filesystem::path path = m_folder / words[2];
        Check(ControlOf(words[1]).SaveAs(win32::fromUtf8(path.string())),
              "saving " + words[1] + " as " + words[2]);
    }

    void Units(const std::vector<std::string>& words)
    {
        // The order after the document is length unit, length places, angle unit, angle places.
        // The units are the host's numeric codes, not names.
        Check(ControlOf(words[1]).SetUnits(
                  Number(words[2], "the length unit"), Number(words[3], "the length places"),
                  Number(words[4], "the angle unit"), Number(words[5], "the angle places")),
              "setting the units of " + words[1]);
    }

    void Busy(const std::vector<std::string>& words)
    {
        // Checked before the document is looked up, so a wrong word is reported even if the
        // document is not open.
        if (words[2] != "on" && words[2] != "off")
            throw CommandError{"busy takes on or off"};
        ControlOf(words[1]).SetBusy(words[2] == "on");
    }

    void ViewOpen(const std::vector<std::string>& words)
    {
        CComPtr<IVoModelView> view;
        Check(ControlOf(words[1]).OpenModelView(&view), "opening a view of " + words[1]);
        LONG number = 0;
        view->GetViewNumber(&number);
        // The printed number is the one view-close takes to find this view again.
        m_out << "view " << number << " of " << words[1] << " opened\n";
    }

    void ViewClose(const std::vector<std::string>& words)
    {
        const CComPtr<IModelDoc2> document = Document(words[1]);
        const LONG wanted = Number(words[2], "the view number");
        CComPtr<IVoModelView> view;
        for (HRESULT hr = document->GetFirstModelView(&view); hr == S_OK && view;)
        {
            LONG number = 0;
            view->GetViewNumber(&number);
            // Views are found by the number they report, not by their position in the list.
            if (number == wanted)
            {
                Check(vortell::GetDocumentControl(document)->CloseModelView(view),
                      "closing the view");
                // Leaves at once, so the walk never asks for the view after one that has just been
                // closed.
                return;
            }
            CComPtr<IVoModelView> next;
            hr = document->GetNextModelView(view, &next);
            view = next;
        }
        throw CommandError{words[1] + " has no view " + words[2]};
    }

    void Redraw(const std::vector<std::string>& words)
    {
        Check(Document(words[1])->Redraw(), "redrawing " + words[1]);
    }

    void Close(const std::vector<std::string>& words)
    {
        Check(m_host->CloseDocument(Document(words[1])), "closing " + words[1]);
    }

    void Menu(const std::vector<std::string>& words)
    {
        // The item is looked for in the menus of part documents, whichever document is active.
        Check(m_control.ChooseMenuItem(voDocumentPart, win32::fromUtf8(words[1])),
              "choosing the menu item " + words[1]);
    }

    void Press(const std::vector<std::string>& words)
    {
        // Maps the script's words to the control ids of the pane's buttons. An id that changes in
        // the pane must change here too, or the button is reported as not shown.
        static const std::map<std::string, int> buttons = {
            {"run", 204},          {"settings", 218},    {"close", 206},   {"help", 207},
            {"reset", 7099},       {"hole-sizes", 7131}, {"milled", 7067}, {"turned", 7068},
            {"sheet-metal", 7097}, {"moulded", 7151},
        };
        const auto button = buttons.find(words[1]);
        if (button == buttons.end())
            throw CommandError{"press takes run, settings, close, help, reset, hole-sizes, "
                               "milled, turned, sheet-metal or moulded"};
        const HWND found = VisiblePaneControl(button->second, words[1] + " button");
        // A disabled button is a result worth printing, not an error: the script goes on. A button
        // that is not shown has already thrown in VisiblePaneControl.
        if (!IsWindowEnabled(found))
        {
            m_out << "the " << words[1] << " button is disabled\n";
            return;
        }
        m_driver.click(found);
        m_driver.pump();
    }

    // A window of the visible task pane by its control id; fails when none shows it.
    HWND VisiblePaneControl(int id, const std::string& what)
    {
        HWND found = nullptr;
        // Takes the first visible pane that has the control; a visible pane without it does not
        // end the search.
        for (const vortell::TaskpaneRecord& pane : m_control.TaskpaneViews())
            if (pane.visible && found == nullptr)
                found = uidriver::findDescendant(pane.window, id);
        // A control can exist and still be hidden, for instance on a page that is not shown.
        // IsWindowVisible also fails when a parent window is hidden.
        if (found == nullptr || !IsWindowVisible(found))
            throw CommandError{"no task pane shows the " + what};
        return found;
    }

    // Replaces a field's text as the user does: click into it, select everything, type,
    // then leave it with the Tab key.
    void Type(const std::vector<std::string>& words)
    {
        const HWND field = VisiblePaneControl(Number(words[1], "the field"), "field " + words[1]);
        if (!IsWindowEnabled(field))
        {
            m_out << "the field " << words[1] << " is disabled\n";
            return;
        }
        m_driver.click(field);
        // 0 and -1 select the whole text, so the first character typed replaces it. The click
        // before would otherwise only place the caret, and the new text would be inserted into the
        // old.
        SendMessageW(field, EM_SETSEL, 0, -1);
        m_driver.type(win32::fromUtf8(words[2]));
        // Leaving the field lets the pane react to the lost focus, where edit fields are commonly
        // read.
        m_driver.press(VK_TAB);
        m_driver.pump();
    }

    // Runs from the help hook, so its line appears among the output of the command that caused the
    // call.
    void PrintHelpCall(const win32::observe::HtmlHelpRecord& call)
    {
        // Only the file name is printed, which keeps the output independent of the folder the help
        // is in.
        m_out << "html help "
              << win32::toUtf8(std::filesystem::path(call.file).filename().wstring());
        if (call.command == HH_HELP_CONTEXT)
            m_out << ", context " << call.data;
        else if (call.command == HH_DISPLAY_TOPIC)
            m_out << ", default topic";
        else
            m_out << ", command " << call.command;
        m_out << (call.fileFound ? "" : " (no such file)") << '\n';
    }

    // The result tree of the visible task pane and its item at a path: item texts joined by
    // "/", each matching the start of an item's text, from a root down.
    std::pair<HWND, HTREEITEM> TreeItem(const std::string& path)
    {
        const HWND tree = VisiblePaneControl(kResultTreeId, "result tree");
        HTREEITEM item = nullptr;
        std::wstring rest = win32::fromUtf8(path);
        while (!rest.empty())
        {
            const std::size_t slash = rest.find(L'/');
            const std::wstring start = rest.substr(0, slash);
            // For "Holes/Hole 3" the first round looks for "Holes" and leaves "Hole 3"; the second
            // finds no slash, takes all of it and leaves nothing, which ends the loop.
            rest = slash == std::wstring::npos ? std::wstring() : rest.substr(slash + 1);
            // The first round starts at the root items, later ones at the children of the item
            // found before.
            HTREEITEM next =
                uidriver::nextTreeItem(tree, item != nullptr ? TVGN_CHILD : TVGN_ROOT, item);
            for (; next != nullptr; next = uidriver::nextTreeItem(tree, TVGN_NEXT, next))
            {
                // The first sibling that matches wins, so "Hole 1" also finds "Hole 10" if that
                // comes earlier. An empty part, as in "Holes//Depth", matches the first child.
                if (uidriver::treeItemText(tree, next).starts_with(start))
                    break;
            }
            if (next == nullptr)
                throw CommandError{"the result tree has no item " + path};
            item = next;
        }
        // Reached only with an empty path, as any other path has found an item or thrown.
        if (item == nullptr)
            throw CommandError{"choose and zoom take a path of item texts"};
        // As a person opens the branches and scrolls to it.
        SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
        m_driver.pump();
        return {tree, item};
    }

    // Gives a point just inside the item's text. The item must be on screen, since the message
    // returns no rectangle for one that is not; TreeItem has scrolled to it beforehand.
    static POINT LabelOf(HWND tree, HTREEITEM item)
    {
        RECT rect{};
        // The item goes in where the rectangle comes back, as the message asks.
        std::memcpy(&rect, &item, sizeof item);
        // TRUE asks for the rectangle of the text alone, without the indent and the rest of the
        // row. With its corner at (40, 36) the click goes to (42, 38).
        SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect));
        return POINT{rect.left + 2, rect.top + 2};
    }

    void Choose(const std::vector<std::string>& words)
    {
        const auto [tree, item] = TreeItem(words[1]);
        m_driver.click(tree, LabelOf(tree, item));
        m_driver.pump();
    }

    void Zoom(const std::vector<std::string>& words)
    {
        // May throw, so it comes before an answer is left with the driver.
        const auto [tree, item] = TreeItem(words[1]);
        // Remembered so that a new menu can be told from earlier ones: with two recorded before
        // and still two after the click, none has opened.
        const std::size_t menus = m_driver.popupMenus().size();
        // Must be set before the right click, because a popup menu waits for its choice while it
        // is open and the click would not come back to give one.
        m_driver.answerNextPopupMenu(kZoomCommand);
        m_driver.rightClick(tree, LabelOf(tree, item));
        m_driver.pump();
        // Without a menu the answer waits for the next one, which can only be the tree's.
        if (m_driver.popupMenus().size() == menus)
            m_out << "no context menu on " << words[1] << '\n';
        else if (m_driver.popupMenus().back().items.empty() ||
                 m_driver.popupMenus().back().items.front().grayed)
            m_out << "the zoom command is greyed\n";
    }

    // The active document's selection, one entity a line in the order selected.
    void PrintSelection()
    {
        CComPtr<IModelDoc2> active;
        m_host->GetActiveDocument(&active);
        // With no active document the query gives null, the count stays 0 and the output is
        // "nothing selected" instead of an error.
        CComQIPtr<IVoDocumentServices> services(active);
        CComPtr<IVoSelectionServices> selection;
        if (services)
            services->GetSelectionServices(&selection);
        LONG count = 0;
        if (selection)
            selection->GetSelectionCount(&count);
        if (count == 0)
            m_out << "nothing selected\n";
        for (LONG i = 0; i < count; ++i)
        {
            CComPtr<IEntity> entity;
            LONG mark = 0;
            // Without this check a failed read would leave entity null for the calls below.
            Check(selection->GetSelection(i, &entity, &mark), "reading the selection");
            LONG kind = 0;
            LONG id = 0;
            entity->GetEntityKind(&kind);
            entity->GetId(&id);
            m_out << "selected "
                  << (kind == voEntityFace   ? "face "
                      : kind == voEntityEdge ? "edge "
                                             : "annotation ")
                  << id << '\n';
        }
    }

    void PrintPanes()
    {
        const auto panes = m_control.TaskpaneViews();
        if (panes.empty())
            m_out << "no task panes\n";
        // Unlike the commands that click, this prints hidden panes as well.
        for (const vortell::TaskpaneRecord& pane : panes)
            m_out << uidriver::dumpWindowTreeUtf8(pane.window);
    }

    void Print(const std::vector<std::string>& words)
    {
        if (words[1] == "documents")
            PrintDocuments();
        else if (words[1] == "pane")
            PrintPanes();
        else if (words[1] == "selection")
            PrintSelection();
        else if (words[1] == "journal")
            for (const std::wstring& line : m_control.JournalLines())
                m_out << "journal " << win32::toUtf8(line) << '\n';
        else if (words[1] == "menus")
            for (const vortell::MenuItemRecord& item : m_control.MenuItems())
                m_out << "menu item " << win32::toUtf8(item.menu) << " > "
                      << win32::toUtf8(item.text) << " -> " << win32::toUtf8(item.callback) << '\n';
        else
            throw CommandError{"print takes documents, pane, selection, journal or menus"};
    }

    void PrintDocuments()
    {
        CComPtr<IModelDoc2> active;
        m_host->GetActiveDocument(&active);
        CComPtr<IModelDoc2> document;
        bool any = false;
        for (HRESULT hr = m_host->GetFirstDocument(&document); hr == S_OK && document;)
        {
            any = true;
            BSTR fileName = nullptr;
            document->GetFileName(&fileName);
            VARIANT_BOOL unsaved = VARIANT_FALSE;
            document->GetUnsavedChanges(&unsaved);
            LONG busy = 0;
            document->GetBusyState(&busy);
            int views = 0;
            CComPtr<IVoModelView> view;
            // Counts by walking the list: with two views the count is 1 after the first round and
            // 2 after the second, where no further view is found and the loop ends.
            for (HRESULT v = document->GetFirstModelView(&view); v == S_OK && view; ++views)
            {
                CComPtr<IVoModelView> next;
                v = document->GetNextModelView(view, &next);
                view = next;
            }
            // A typical line is "document a.part active unsaved, 1 view". IsEqualObject compares
            // COM identity, so two different interface pointers to one document still match, and
            // with no active document none is marked.
            m_out << "document " << win32::toUtf8(TakeText(fileName))
                  << (active.IsEqualObject(document) ? " active" : "")
                  << (unsaved != VARIANT_FALSE ? " unsaved" : "") << (busy != 0 ? " busy" : "")
                  << ", " << views << (views == 1 ? " view" : " views") << '\n';
            CComPtr<IModelDoc2> next;
            hr = m_host->GetNextDocument(document, &next);
            document = next;
        }
        if (!any)
            m_out << "no documents\n";
    }

    // Keeps a reference to the host for as long as the session uses m_control, which was obtained
    // from it.
    CComPtr<IVortell> m_host;
    vortell::HostControl& m_control;
    std::filesystem::path m_folder;
    std::ostream& m_out;
    uidriver::Driver m_driver;
};

// The host's options and the script, "-" for standard input.
std::optional<std::pair<HostOptions, std::string>>
ParseOptions(const std::vector<std::string>& arguments, std::ostream& err)
{
    // No options of its own are passed, so anything with a dash other than --revision, --language
    // and the lone "-" is refused.
    auto options = ParseHostOptions(arguments, L"34.0.0", SessionUsageText(), err);
    if (!options)
        return std::nullopt;
    if (options->operands.size() > 1)
    {
        err << "qelvane-host: session takes one script\n" << SessionUsageText();
        return std::nullopt;
    }
    if (options->operands.empty())
    {
        err << "qelvane-host: session needs a script (- for standard input)\n"
            << SessionUsageText();
        return std::nullopt;
    }
    // Copied out first, because moving the options below takes the operands with them.
    std::string script = options->operands.front();
    return std::pair{std::move(*options), std::move(script)};
}

// Returns kSucceeded at the end of the script, or kFailed at the first failing line, leaving the
// rest unread. Only CommandError is caught.
int PlayScript(IVortell* host, std::istream& script, const std::filesystem::path& folder,
               std::ostream& out, std::ostream& err)
{
    // Lives in this function so that its help hook and its host reference are gone before the
    // caller unloads the add-ins.
    Session session(host, folder, out);
    std::string line;
    // Blank and comment lines are counted too, so the number in a message is the line's place in
    // the script.
    for (int number = 1; std::getline(script, line); ++number)
    {
        // getline removes only the line feed. With Windows line ends the carriage return would
        // otherwise become part of the last word.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        try
        {
            // Inside the try so that an unfinished quote is reported with its line number like any
            // other failure.
            const std::vector<std::string> words = SplitWords(line);
            if (words.empty() || words[0].front() == '#')
                continue;
            // Echoed before the command runs, so that what it prints follows its own line.
            out << "> " << line << '\n';
            session.Run(words);
        }
        catch (const CommandError& error)
        {
            err << "qelvane-host: line " << number << ": " << error.message << '\n';
            return kFailed;
        }
    }
    return kSucceeded;
}

// Returns kUsage for bad options or a host that cannot be created with them, kFailed for an
// unreadable script or COM that does not start, and otherwise what PlayScript returns. The script
// is opened before the host is created, so a wrong path costs no start.
int RunSession(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    const auto parsed = ParseOptions(arguments, err);
    if (!parsed)
        return kUsage;
    const auto& [options, script] = *parsed;
    std::ifstream file;
    std::filesystem::path folder = std::filesystem::current_path();
    if (script != "-")
    {
        file.open(script);
        if (!file)
        {
            err << "qelvane-host: cannot read the script " << script << '\n';
            return kFailed;
        }
        // Made absolute first because a bare name such as run.txt has an empty parent path; in
        // /work it becomes /work/run.txt and the folder /work.
        folder = std::filesystem::absolute(script).parent_path();
    }
    CComPtr<IVortell> host;
    if (FAILED(vortell::CreateVortellHost(options.revision, options.language, &host)))
    {
        err << "qelvane-host: the revision must be digits in up to three dot-separated groups "
               "and the language one the host knows\n";
        return kUsage;
    }
    if (FAILED(CoInitialize(nullptr)))
    {
        err << "qelvane-host: COM cannot start\n";
        return kFailed;
    }
    vortell::HostControl& control = *vortell::GetHostControl(host);
    control.LoadRegisteredAddins();
    // An add-in that fails to load or refuses to connect is only listed; the script is played all
    // the same.
    for (const vortell::AddinRecord& addin : control.Addins())
        out << "add-in " << win32::toUtf8(addin.progId) << ": "
            << (FAILED(addin.result) ? "not loaded"
                : addin.connected    ? "connected"
                                     : "refused to connect")
            << '\n';
    // The file is open only when a script was named, so "-" reads standard input.
    const int result = PlayScript(
        host, file.is_open() ? static_cast<std::istream&>(file) : std::cin, folder, out, err);
    // Reached after a failed command too, since PlayScript returns its failure instead of throwing
    // it.
    control.UnloadAddins();
    out << "session ended\n";
    // Released by hand because the smart pointer's destructor would run only after CoUninitialize,
    // when COM is already shut down.
    host.Release();
    CoUninitialize();
    return result;
}
} // namespace

std::optional<int> RunSessionCommand(const std::vector<std::string>& arguments, std::ostream& out,
                                     std::ostream& err)
{
    // No result tells the caller that the command is someone else's, which differs from any exit
    // code, including 0.
    if (arguments.empty() || arguments[0] != "session")
        return std::nullopt;
    return RunSession(arguments, out, err);
}

std::string SessionUsageText()
{
    return "usage: qelvane-host session [--revision <major.minor.service>] [--language <name>]\n"
           "                            <script>|-\n"
           "  Starts the host (34.0.0, english) with the listed add-ins and plays the script's\n"
           "  commands one a line (docs/host-session.md), printing each and what it shows;\n"
           "  stops at the first command that fails.\n";
}
} // namespace qelvane::host
