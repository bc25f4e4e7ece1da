/*
 * Carries out the add-in commands by handing the work to the vortell library and turning its
 * results into printed lines and exit codes. RunAddinCommand picks the path from the first
 * argument: one routine serves both registering and unregistering, another runs a whole host
 * session. That session keeps a strict order: create the host, start COM, load the add-ins, open
 * the parts, report, unload, release the host and stop COM. Results go to out and failures to err.
 */
#include "AddinCommands.h"

#include "HostOptions.h"

#include <VoPublished.h>
#include <atlbase.h>
#include <objbase.h>
#include <vortell/HostControl.h>
#include <vortell/HostStart.h>
#include <win32/utf8.h>

#include <filesystem>

namespace qelvane::host
{
namespace
{
// Resolves a relative path against the current directory, so the registered module does not depend
// on where a later host is started. The file need not exist for this step.
std::wstring AbsolutePath(const std::string& path)
{
    return win32::fromUtf8(std::filesystem::absolute(path).string());
}

int Install(bool registering, const std::vector<std::string>& arguments, std::ostream& out,
            std::ostream& err)
{
    // The command word counts too: "register a.so X.Y" makes three arguments.
    if (arguments.size() != 3)
    {
        err << "qelvane-host: " << arguments[0] << " needs a module and a ProgID\n"
            << AddinUsageText();
        return kUsage;
    }
    const std::wstring module = AbsolutePath(arguments[1]);
    const std::wstring progId = win32::fromUtf8(arguments[2]);
    const HRESULT hr = registering ? vortell::RegisterAddin(module, progId)
                                   : vortell::UnregisterAddin(module, progId);
    if (FAILED(hr))
    {
        err << "qelvane-host: cannot " << arguments[0] << " " << arguments[2] << ": "
            << win32::toUtf8(vortell::DescribeAddinResult(hr)) << '\n';
        return kFailed;
    }
    out << (registering ? "registered " : "unregistered ") << arguments[2] << '\n';
    return kSucceeded;
}

void PrintAddins(const vortell::HostControl& control, std::ostream& out)
{
    for (const vortell::AddinRecord& addin : control.Addins())
    {
        out << "add-in " << win32::toUtf8(addin.progId) << ": ";
        // The result is tested first, so the connected flag only separates the two outcomes of a
        // load that succeeded.
        if (FAILED(addin.result))
            out << "not loaded, " << win32::toUtf8(vortell::DescribeAddinResult(addin.result));
        else if (addin.connected)
            out << "connected";
        else
            out << "refused to connect";
        out << '\n';
    }
    for (const vortell::MenuItemRecord& item : control.MenuItems())
        out << "menu item " << win32::toUtf8(item.menu) << " > " << win32::toUtf8(item.text)
            << " -> " << win32::toUtf8(item.callback) << '\n';
    for (const vortell::CallbackRecord& callbacks : control.Callbacks())
        out << "callbacks of add-in " << callbacks.cookie << " registered\n";
}

int RunHost(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    const auto options = ParseHostOptions(arguments, L"26.0.0", AddinUsageText(), err);
    if (!options)
        return kUsage;
    CComPtr<IVortell> host;
    // This comes before COM starts, so the usage error can return without a matching
    // CoUninitialize.
    if (FAILED(vortell::CreateVortellHost(options->revision, options->language, &host)))
    {
        err << "qelvane-host: the revision must be digits in up to three dot-separated groups "
               "and the language one of:";
        for (const std::wstring& language : vortell::HostLanguages())
            err << ' ' << win32::toUtf8(language);
        err << '\n';
        return kUsage;
    }
    if (FAILED(CoInitialize(nullptr)))
    {
        err << "qelvane-host: COM cannot start\n";
        return kFailed;
    }
    vortell::HostControl& control = *vortell::GetHostControl(host);
    out << "host " << win32::toUtf8(options->revision) << ", " << win32::toUtf8(options->language)
        << '\n';
    // Add-ins are loaded before any part is opened, so they are present while the files open.
    control.LoadRegisteredAddins();
    int result = kSucceeded;
    for (const std::string& file : options->operands)
    {
        CComPtr<IModelDoc2> document;
        // A part that fails to open does not stop the loop: if the second of three fails, the
        // third is still tried and the exit code is kFailed.
        if (FAILED(host->OpenPart(win32::fromUtf8(file).c_str(), &document)))
        {
            err << "qelvane-host: " << win32::toUtf8(vortell::GetLastOpenError()) << '\n';
            result = kFailed;
        }
        else
        {
            out << "opened " << file << '\n';
        }
    }
    PrintAddins(control, out);
    control.UnloadAddins();
    out << "add-ins unloaded";
    // Counted after unloading, so these are items the add-ins did not take away.
    if (!control.MenuItems().empty())
        out << ", " << control.MenuItems().size() << " menu items left behind";
    out << '\n';
    // Released by hand because the smart pointer's destructor would run only after CoUninitialize.
    // The control reference must not be used from here on.
    host.Release();
    CoUninitialize();
    return result;
}
} // namespace

std::optional<int> RunAddinCommand(const std::vector<std::string>& arguments, std::ostream& out,
                                   std::ostream& err)
{
    if (arguments.empty())
        return std::nullopt;
    if (arguments[0] == "register" || arguments[0] == "unregister")
        return Install(arguments[0] == "register", arguments, out, err);
    if (arguments[0] == "addins")
        return RunHost(arguments, out, err);
    // An empty result, unlike an exit code, tells the caller that the command is not one of these.
    return std::nullopt;
}

std::string AddinUsageText()
{
    return "usage: qelvane-host register <module> <ProgID>\n"
           "       qelvane-host unregister <module> <ProgID>\n"
           "  Registers the module's classes and lists the ProgID among the host's add-ins\n"
           "  (what an installer does), or takes both away.\n"
           "usage: qelvane-host addins [--revision <major.minor.service>] [--language <name>]\n"
           "                           [<part-file>...]\n"
           "  Starts the host reporting that revision (26.0.0) and language (english), loads\n"
           "  the listed add-ins, opens the part files, prints what the add-ins did and\n"
           "  exits, disconnecting them.\n";
}
} // namespace qelvane::host
