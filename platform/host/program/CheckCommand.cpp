#include "CheckCommand.h"

#include "HostOptions.h"

#include <KernelFailures.h>

#include <VoPublished.h>
#include <atlbase.h>
#include <commctrl.h>
#include <objbase.h>
#include <shlobj.h>
#include <uidriver/Driver.h>
#include <uidriver/TreeItems.h>
#include <uidriver/WindowSearch.h>
#include <vortell/DocumentControl.h>
#include <vortell/HostControl.h>
#include <vortell/HostStart.h>
#include <win32/console.h>
#include <win32/observe.h>
#include <win32/utf8.h>
#include <windows.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <link.h>
#include <stdexcept>
#include <unistd.h>

namespace qelvane::host
{
namespace
{
namespace fs = std::filesystem;

constexpr const char* kProgram = "qelvane-host: ";
constexpr const wchar_t* kAddinModule = L"halcyra.so";
constexpr const wchar_t* kAddinProgId = L"Halcyra.QELEngine.1";
constexpr const wchar_t* kControlModule = L"quorelle.so";
// The pane's Run button, its tree and the box that describes the chosen finding.
constexpr int kRunButton = 204;
constexpr int kResultTree = 6002;
constexpr int kDescriptionBox = 6009;

struct CheckProcess
{
    const char* name;
    const char* description;
    // What the add-in's automation method SetPartType takes.
    const wchar_t* partType;
};

constexpr CheckProcess kProcesses[] = {
    {"milled", "a milled part", L"mill"},
    {"turned", "a turned part", L"turn"},
    {"sheet-metal", "a sheet-metal part", L"SheetMetal"},
    {"moulded", "an injection-moulded part", L"InjectionMolding"},
};

struct CheckOptions
{
    std::string partFile;
    const CheckProcess* process = &kProcesses[0];
    bool verbose = false;
    std::wstring revision;
    std::wstring language;
};

struct UsageError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// The check cannot go on; the text says why.
struct CheckError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

std::string ProcessNames()
{
    std::string names;
    for (const CheckProcess& process : kProcesses)
        names += (names.empty() ? "" : "|") + std::string(process.name);
    return names;
}

// Throws UsageError for what the option reader lets through: a missing or second part
// file, an unknown process.
CheckOptions ToCheckOptions(const HostOptions& host)
{
    if (host.operands.empty())
        throw UsageError("no part file given");
    if (host.operands.size() > 1)
        throw UsageError("more than one part file given");
    CheckOptions options{host.operands[0], &kProcesses[0],
                         host.commandOptions.contains("--verbose"), host.revision, host.language};
    if (const auto process = host.commandOptions.find("--process");
        process != host.commandOptions.end())
    {
        options.process = nullptr;
        for (const CheckProcess& candidate : kProcesses)
            if (process->second == candidate.name)
                options.process = &candidate;
        if (options.process == nullptr)
            throw UsageError("unknown process \"" + process->second + "\" (use one of " +
                             ProcessNames() + ")");
    }
    return options;
}

std::string HexStatus(HRESULT hr)
{
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
    return code;
}

fs::path CommonDataFolder()
{
    wchar_t path[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, path, CSIDL_COMMON_APPDATA, FALSE))
        return {};
    return fs::path(win32::toUtf8(path));
}

// Registering the add-in and the control writes some hundreds of registry values, each of
// which replaces its hive file: on a disk that costs a wait per value, so unless TMPDIR asks
// for another place the scratch root lives in the memory file system where there is one.
fs::path ScratchParent()
{
    std::error_code error;
    if (std::getenv("TMPDIR") == nullptr && fs::is_directory("/dev/shm", error) &&
        access("/dev/shm", W_OK | X_OK) == 0)
        return "/dev/shm";
    return fs::temp_directory_path();
}

// A platform root of the check's own, so that the add-in and the control are registered
// only for it and the user's registry stays as it is. It shares the machine's common
// application data (the standard hole-size tables) with the user's root.
class ScratchPlatformRoot
{
public:
    ScratchPlatformRoot()
    {
        const fs::path commonData = CommonDataFolder();
        if (const char* previous = std::getenv("QELVANE_PLATFORM_ROOT"))
            m_previous = previous;
        std::string pattern = (ScratchParent() / "qelvane-check-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw CheckError("no temporary folder can be made for the host");
        m_root = pattern;
        setenv("QELVANE_PLATFORM_ROOT", m_root.c_str(), 1);
        std::error_code error;
        if (!commonData.empty() && fs::is_directory(commonData, error))
        {
            wchar_t created[MAX_PATH] = {};
            if (SHGetSpecialFolderPathW(nullptr, created, CSIDL_COMMON_APPDATA, TRUE))
                fs::copy(commonData, fs::path(win32::toUtf8(created)), fs::copy_options::recursive,
                         error);
        }
    }

    ~ScratchPlatformRoot()
    {
        if (m_previous)
            setenv("QELVANE_PLATFORM_ROOT", m_previous->c_str(), 1);
        else
            unsetenv("QELVANE_PLATFORM_ROOT");
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    ScratchPlatformRoot(const ScratchPlatformRoot&) = delete;
    ScratchPlatformRoot& operator=(const ScratchPlatformRoot&) = delete;

private:
    fs::path m_root;
    std::optional<std::string> m_previous;
};

// Message boxes have no screen here: each is printed as it is answered.
class PrintMessageBoxes
{
public:
    explicit PrintMessageBoxes(std::ostream& err)
    {
        win32::observe::setMessageBoxHook(
            [&err](const win32::observe::MessageBoxRecord& box)
            {
                err << kProgram << "message box";
                if (!box.caption.empty())
                    err << " \"" << win32::toUtf8(box.caption) << '"';
                err << ": " << win32::toUtf8(box.text) << '\n';
            });
    }
    ~PrintMessageBoxes() { win32::observe::setMessageBoxHook({}); }
    PrintMessageBoxes(const PrintMessageBoxes&) = delete;
    PrintMessageBoxes& operator=(const PrintMessageBoxes&) = delete;
};

std::wstring ClassName(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring WindowText(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

// Ctrl+C during the check: the user closes the progress dialog in front, which cancels the
// run; whatever the run shows afterwards is not printed.
volatile std::sig_atomic_t s_cancelled = 0;

BOOL WINAPI OnControl(DWORD)
{
    s_cancelled = 1;
    const HWND active = GetActiveWindow();
    if (active != nullptr && GetParent(active) == nullptr && ClassName(active) == L"#32770")
        PostMessageW(active, WM_CLOSE, 0, 0);
    return TRUE;
}

class CatchControlC
{
public:
    CatchControlC()
    {
        s_cancelled = 0;
        SetConsoleCtrlHandler(OnControl, TRUE);
    }
    ~CatchControlC() { SetConsoleCtrlHandler(OnControl, FALSE); }
    CatchControlC(const CatchControlC&) = delete;
    CatchControlC& operator=(const CatchControlC&) = delete;
};

// With --verbose, the texts that the static controls of a top-level dialog (the progress
// dialog) show as they change go to standard error.
std::ostream* s_statusOut = nullptr;

LRESULT CALLBACK PrintStatusText(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto original = reinterpret_cast<WNDPROC>(GetPropW(window, L"qelvane-host.proc"));
    if (message == WM_SETTEXT && s_statusOut != nullptr && lParam != 0 &&
        *reinterpret_cast<const wchar_t*>(lParam) != L'\0')
        *s_statusOut << win32::toUtf8(reinterpret_cast<const wchar_t*>(lParam)) << '\n';
    if (message == WM_NCDESTROY)
        RemovePropW(window, L"qelvane-host.proc");
    return CallWindowProcW(original, window, message, wParam, lParam);
}

LRESULT CALLBACK WatchCreation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND)
    {
        const HWND window = reinterpret_cast<HWND>(wParam);
        const CREATESTRUCTW* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        const HWND parent = create->hwndParent;
        if (parent != nullptr && GetParent(parent) == nullptr && ClassName(parent) == L"#32770" &&
            ClassName(window) == L"Static")
            SetPropW(window, L"qelvane-host.proc",
                     reinterpret_cast<HANDLE>(SetWindowLongPtrW(
                         window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PrintStatusText))));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class PrintStatusTexts
{
public:
    explicit PrintStatusTexts(std::ostream* err)
    {
        s_statusOut = err;
        if (err != nullptr)
            m_hook = SetWindowsHookExW(WH_CBT, WatchCreation, nullptr, GetCurrentThreadId());
    }
    ~PrintStatusTexts()
    {
        if (m_hook != nullptr)
            UnhookWindowsHookEx(m_hook);
        s_statusOut = nullptr;
    }
    PrintStatusTexts(const PrintStatusTexts&) = delete;
    PrintStatusTexts& operator=(const PrintStatusTexts&) = delete;

private:
    HHOOK m_hook = nullptr;
};

// "face 12", "edge 3": the kind and the host's id of each selected entity.
std::string SelectionText(IModelDoc2* document)
{
    CComQIPtr<IVoDocumentServices> services(document);
    CComPtr<IVoSelectionServices> selection;
    if (!services || FAILED(services->GetSelectionServices(&selection)) || !selection)
        return {};
    LONG count = 0;
    selection->GetSelectionCount(&count);
    std::string text;
    for (LONG i = 0; i < count; ++i)
    {
        CComPtr<IEntity> entity;
        LONG mark = 0;
        LONG kind = 0;
        LONG id = 0;
        if (FAILED(selection->GetSelection(i, &entity, &mark)) || !entity)
            continue;
        entity->GetEntityKind(&kind);
        entity->GetId(&id);
        text += (text.empty() ? "" : ", ");
        text += kind == voEntityFace ? "face " : kind == voEntityEdge ? "edge " : "annotation ";
        text += std::to_string(id);
    }
    return text;
}

// How many libraries the loader has unloaded so far in this process.
unsigned long long Unloads()
{
    unsigned long long unloads = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data)
        {
            *static_cast<unsigned long long*>(data) = info->dlpi_subs;
            return 1;
        },
        &unloads);
    return unloads;
}

// The failures of a kernel family that a check may not use, read through the family's reader
// module beside the program once the family's kernel is in memory: a check that does not use
// the family loads neither. From then on the reader holds the kernel, so that its count is not
// lost with it.
class LoadedKernelFailures
{
public:
    LoadedKernelFailures(const char* kernel, const char* reader)
        : m_kernel(kernel), m_reader(reader)
    {
    }

    bool Held() const { return m_read != nullptr; }

    // None while the kernel is not in memory.
    kernel::KernelFailures Read()
    {
        kernel::KernelFailures failures;
        if (m_read == nullptr && dlopen(m_kernel, RTLD_NOW | RTLD_NOLOAD) != nullptr)
        {
            const fs::path reader = fs::read_symlink("/proc/self/exe").parent_path() / m_reader;
            void* module = dlopen(reader.c_str(), RTLD_NOW | RTLD_LOCAL);
            m_read = module != nullptr
                         ? reinterpret_cast<decltype(m_read)>(dlsym(module, "ReadKernelFailures"))
                         : nullptr;
            if (m_read == nullptr)
            {
                const char* why = dlerror();
                throw CheckError("the failures of the recognition kernel " + std::string(m_kernel) +
                                 " cannot be read: " + (why ? why : m_reader));
            }
        }
        if (m_read != nullptr)
            m_read(failures);
        return failures;
    }

private:
    const char* m_kernel;
    const char* m_reader;
    void (*m_read)(kernel::KernelFailures&) = nullptr;
};

// The recognizers drop the recognition kernels' failures, as the kernels' callers must; the
// stand-in kernels fail that way when a part file's recognition records cannot be read. The
// check watches them across the run so that such a part is reported instead of being shown
// as if it had no features.
class KernelWatch
{
public:
    KernelWatch() : m_unloads(Unloads()), m_before(Counts()) {}

    // The last failure of a kernel that failed since the watch began; empty when none did.
    std::string Failure()
    {
        const auto now = Counts();
        for (std::size_t i = 0; i < now.size(); ++i)
            if (now[i].count != m_before[i].count)
                return now[i].last;
        // A kernel loaded during the run and unloaded before this took its count with it.
        if (Unloads() != m_unloads && !(m_heldBefore[0] && m_heldBefore[1]))
            throw CheckError("libraries were unloaded during the run, so whether the recognition "
                             "kernels failed cannot be told");
        return {};
    }

private:
    std::array<kernel::KernelFailures, 3> Counts()
    {
        return {kernel::MachiningKernelFailures(), m_sheetMetal.Read(), m_moulding.Read()};
    }

    LoadedKernelFailures m_sheetMetal{"grellac.so", "sheetmetalfailures.so"};
    LoadedKernelFailures m_moulding{"kavrel.so", "mouldingfailures.so"};
    const unsigned long long m_unloads;
    std::array<kernel::KernelFailures, 3> m_before;
    const bool m_heldBefore[2] = {m_sheetMetal.Held(), m_moulding.Held()};
};

class HostSession
{
public:
    HostSession(const CheckOptions& options, std::ostream& out, std::ostream& err)
        : m_options(options), m_out(out), m_err(err)
    {
    }

    int Run()
    {
        const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
        const std::wstring addinModule =
            win32::fromUtf8((bin / win32::toUtf8(kAddinModule)).string());
        // A module that cannot be loaded is reported by its registration.
        if (const HMODULE addin = LoadServerModule(addinModule))
            m_registeredModules.push_back(addin);
        if (const HRESULT hr = vortell::RegisterAddin(addinModule, kAddinProgId); FAILED(hr))
            throw CheckError("the add-in cannot be registered: " +
                             win32::toUtf8(vortell::DescribeAddinResult(hr)));
        m_registeredModules.push_back(RegisterControl(bin / win32::toUtf8(kControlModule)));

        if (FAILED(vortell::CreateVortellHost(m_options.revision, m_options.language, &m_host)))
            throw UsageError("the revision must be digits in up to three dot-separated groups "
                             "and the language one the host knows");
        vortell::HostControl& control = *vortell::GetHostControl(m_host);
        // A note is shown per finding chosen; nothing here reads them back.
        control.KeepPopupNotes(false);
        control.LoadRegisteredAddins();
        const vortell::AddinRecord addin = Addin(control);

        const HRESULT opened =
            m_host->OpenPart(win32::fromUtf8(m_options.partFile).c_str(), &m_document);
        if (FAILED(opened) || !m_document)
        {
            const std::wstring reason = vortell::GetLastOpenError();
            throw CheckError(!reason.empty() ? win32::toUtf8(reason)
                                             : "the host could not open the part (error " +
                                                   HexStatus(opened) + ")");
        }
        // Nothing reads the document's call log or its views' pixels here. Kept, the log grows
        // with every finding shown, and the pixels load a software graphics driver (some 25 ms
        // and 55 MB) on the first finding chosen.
        vortell::DocumentControl& document = *vortell::GetDocumentControl(m_document);
        document.KeepCallLog(false);
        document.KeepViewPixels(false);
        const HWND pane = OpenPane(control, addin);
        SetProcess(addin);

        // Caught before the first line, which tells the user the check is under way.
        const CatchControlC catchControlC;
        m_out << "Checking " << m_options.partFile << " as " << m_options.process->description
              << '\n'
              << std::flush;
        KernelWatch kernels;
        {
            const PrintStatusTexts statusTexts(m_options.verbose ? &m_err : nullptr);
            const HWND run = uidriver::findDescendant(pane, kRunButton);
            if (run == nullptr || !IsWindowEnabled(run))
                throw CheckError("the pane offers no Run button");
            m_driver.click(run);
            m_driver.pump();
        }
        win32::deliverConsoleControl();
        if (s_cancelled != 0)
        {
            m_err << kProgram << "the check was cancelled\n";
            return kCheckCancelled;
        }
        if (const std::string failure = kernels.Failure(); !failure.empty())
            throw CheckError("the part's recognition records cannot be read: " +
                             m_options.partFile + ": " + failure);
        return PrintTree(uidriver::findDescendant(pane, kResultTree),
                         uidriver::findDescendant(pane, kDescriptionBox));
    }

    ~HostSession()
    {
        m_document.Release();
        if (m_host)
            vortell::GetHostControl(m_host)->UnloadAddins();
        m_host.Release();
        for (const HMODULE module : m_registeredModules)
            FreeLibrary(module);
    }

    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

private:
    // As COM loads a registered server, so that the host's load finds the same libraries in
    // memory, bound as they would be without the registration before it.
    static HMODULE LoadServerModule(const std::wstring& path)
    {
        return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }

    // What an installer runs for the control's module; the module stays loaded.
    static HMODULE RegisterControl(const fs::path& module)
    {
        const HMODULE loaded = LoadServerModule(win32::fromUtf8(module.string()));
        if (loaded == nullptr)
            throw CheckError("the result pane control " + module.string() + " cannot be loaded");
        const auto registerServer =
            reinterpret_cast<HRESULT (*)()>(GetProcAddress(loaded, "DllRegisterServer"));
        const HRESULT hr = registerServer != nullptr ? registerServer() : E_FAIL;
        if (FAILED(hr))
        {
            FreeLibrary(loaded);
            throw CheckError("the result pane control cannot be registered (error " +
                             HexStatus(hr) + ")");
        }
        return loaded;
    }

    vortell::AddinRecord Addin(const vortell::HostControl& control) const
    {
        for (const vortell::AddinRecord& addin : control.Addins())
        {
            if (addin.progId != kAddinProgId)
                continue;
            if (FAILED(addin.result))
                throw CheckError("the add-in was not loaded: " +
                                 win32::toUtf8(vortell::DescribeAddinResult(addin.result)));
            if (!addin.connected)
                throw CheckError("the add-in refused to connect to a host of revision " +
                                 win32::toUtf8(m_options.revision));
            return addin;
        }
        throw CheckError("the host did not load the add-in");
    }

    // Chooses the add-in's menu item of part documents; the pane it opens.
    HWND OpenPane(vortell::HostControl& control, const vortell::AddinRecord& addin)
    {
        for (const vortell::MenuItemRecord& item : control.MenuItems())
        {
            if (item.cookie != addin.cookie || item.documentKind != voDocumentPart)
                continue;
            if (FAILED(control.ChooseMenuItem(voDocumentPart, item.text + L"@" + item.menu)))
                throw CheckError("the add-in's menu item failed");
            m_driver.pump();
            for (const vortell::TaskpaneRecord& pane : control.TaskpaneViews())
                if (pane.visible)
                    return pane.window;
            throw CheckError("the add-in's menu item opened no pane");
        }
        throw CheckError("the add-in added no menu item for parts");
    }

    // The process through the add-in's automation interface, by name.
    void SetProcess(const vortell::AddinRecord& addin)
    {
        CComPtr<IDispatch> object;
        if (FAILED(m_host->GetAddinObject(CComBSTR(addin.classId.c_str()), &object)) || !object)
            throw CheckError("the host gives no object of the add-in");
        std::wstring name = L"SetPartType";
        LPOLESTR names[] = {name.data()};
        DISPID id = DISPID_UNKNOWN;
        CComVariant partType(m_options.process->partType);
        DISPPARAMS params{&partType, nullptr, 1, 0};
        if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, 0, &id)) ||
            FAILED(object->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr,
                                  nullptr)))
            throw CheckError("the add-in does not take the process");
    }

    // Scrolls the item into view and clicks its text, as a user chooses it.
    void Click(HWND tree, HTREEITEM item)
    {
        SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
        RECT rect{};
        // The item goes in where the rectangle comes back, as the message asks.
        std::memcpy(&rect, &item, sizeof item);
        if (SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect)) == 0)
            return;
        m_driver.click(tree, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        m_driver.pump();
    }

    // The tree as the pane shows it, two blanks a level; each finding (third level) chosen
    // in turn, with what the pane describes of it and what it selects in the part.
    int PrintTree(HWND tree, HWND description)
    {
        const HTREEITEM first =
            tree != nullptr ? uidriver::nextTreeItem(tree, TVGN_ROOT, nullptr) : nullptr;
        if (first == nullptr)
            throw CheckError("the check showed no results");
        bool findings = false;
        for (HTREEITEM group = first; group != nullptr;
             group = uidriver::nextTreeItem(tree, TVGN_NEXT, group))
        {
            m_out << win32::toUtf8(uidriver::treeItemText(tree, group)) << '\n';
            for (HTREEITEM rule = uidriver::nextTreeItem(tree, TVGN_CHILD, group); rule != nullptr;
                 rule = uidriver::nextTreeItem(tree, TVGN_NEXT, rule))
            {
                m_out << "  " << win32::toUtf8(uidriver::treeItemText(tree, rule)) << '\n';
                for (HTREEITEM finding = uidriver::nextTreeItem(tree, TVGN_CHILD, rule);
                     finding != nullptr; finding = uidriver::nextTreeItem(tree, TVGN_NEXT, finding))
                {
                    findings = true;
                    m_out << "    " << win32::toUtf8(uidriver::treeItemText(tree, finding));
                    Click(tree, finding);
                    const std::wstring text =
                        description != nullptr ? WindowText(description) : std::wstring();
                    if (!text.empty())
                        m_out << ": " << win32::toUtf8(text);
                    if (const std::string entities = SelectionText(m_document); !entities.empty())
                        m_out << " [" << entities << ']';
                    m_out << '\n';
                }
            }
        }
        return findings ? kCheckFindings : kCheckNoFindings;
    }

    const CheckOptions& m_options;
    std::ostream& m_out;
    std::ostream& m_err;
    CComPtr<IVortell> m_host;
    CComPtr<IModelDoc2> m_document;
    uidriver::Driver m_driver;
    // The add-in and the control, loaded from their registration until the host has let them
    // go: the host loads them again through the registry, and held in between each is mapped,
    // relocated and started once instead of twice.
    std::vector<HMODULE> m_registeredModules;
};

int Check(const CheckOptions& options, std::ostream& out, std::ostream& err)
{
    const ScratchPlatformRoot root;
    if (FAILED(CoInitialize(nullptr)))
        throw CheckError("COM cannot start");
    int result = kCheckFailed;
    try
    {
        const PrintMessageBoxes printMessageBoxes(err);
        HostSession session(options, out, err);
        result = session.Run();
    }
    catch (...)
    {
        CoUninitialize();
        throw;
    }
    CoUninitialize();
    return result;
}
} // namespace

std::optional<int> RunCheckCommand(const std::vector<std::string>& arguments, std::ostream& out,
                                   std::ostream& err)
{
    if (arguments.empty() || arguments[0] != "check")
        return std::nullopt;
    const auto host = ParseHostOptions(arguments, L"34.0.0", CheckUsageText(), err,
                                       {{"--process", true}, {"--verbose", false}});
    if (!host)
        return kCheckUsage;
    try
    {
        return Check(ToCheckOptions(*host), out, err);
    }
    catch (const UsageError& error)
    {
        err << kProgram << error.what() << '\n' << CheckUsageText();
        return kCheckUsage;
    }
    catch (const CheckError& error)
    {
        err << kProgram << error.what() << '\n';
        return kCheckFailed;
    }
}

std::string CheckUsageText()
{
    return "usage: qelvane-host check <part-file> [--process " + ProcessNames() +
           "] [--verbose]\n"
           "                          [--revision <major.minor.service>] [--language <name>]\n"
           "  Starts the host (34.0.0, english) with the add-in, opens the part file, opens the\n"
           "  add-in's pane, sets the process (milled by default), presses Run and prints the\n"
           "  result tree the pane shows. Exit codes: 0 no finding, 3 findings, 1 the part could\n"
           "  not be checked, 2 a usage error, 130 cancelled with Ctrl+C.\n";
}
} // namespace qelvane::host
