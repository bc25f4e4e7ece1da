/*
 * Runs one check command from start to finish and turns its outcome into an exit code.
 * RunCheckCommand starts the host application, opens the part in it, lets a CheckRun produce the
 * results and writes the report to out, while the messages written here go to err behind the
 * program's prefix. A stage that fails ends the command with its own message; CheckError and
 * CheckCancelled thrown by the run are caught here, and other exceptions pass on to the caller.
 */
#include "CheckCommandRunner.h"

#include "CheckRun.h"
#include "ResultReport.h"
#include <win32/utf8.h>

#include <vortell/VortellApplication.h>
#include <win32/observe.h>
#include <win32/registry.h>
#include <windows.h>

#include <cstdio>
#include <string>

namespace qelvane::hostcheck
{
namespace
{
constexpr const char* kProgram = "qelvane-host: ";

// Message boxes have no screen here: each is printed as it is answered.
class PrintMessageBoxes
{
public:
    // The hook holds err by reference, so this object must not outlive the stream.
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
    // Sets an empty hook, not the one from before, so the lifetimes of two of these objects must
    // not overlap.
    ~PrintMessageBoxes() { win32::observe::setMessageBoxHook({}); }
    PrintMessageBoxes(const PrintMessageBoxes&) = delete;
    PrintMessageBoxes& operator=(const PrintMessageBoxes&) = delete;
};

// The check runs on default settings when the user's registry hive cannot be read; the user
// is told once, and the hive, which the registry never writes over, stays as it is.
void ReportUnreadableUserSettings(std::ostream& err)
{
    HKEY root = nullptr;
    const LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, L"", 0, KEY_READ, &root);
    if (status == ERROR_SUCCESS)
        RegCloseKey(root);
    else
        err << kProgram << "the user settings in " << win32::registryHiveFile(HKEY_CURRENT_USER)
            << " cannot be read (error " << status
            << "); the check uses the default settings and leaves the file as it is\n";
}

std::string OpenError(HRESULT hr)
{
    const std::wstring reason = vortell::GetLastOpenError();
    if (!reason.empty())
        return win32::toUtf8(reason);
    // Ten characters and the closing null fit: E_FAIL, for one, gives 0x80004005.
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
    return std::string("the host could not open the part (error ") + code + ")";
}
} // namespace

int RunCheckCommand(const CheckCommand& command, std::ostream& out, std::ostream& err,
                    const CancelQuery& cancelRequested)
{
    // Declared first and so destroyed last: boxes shown while the application starts or is
    // released are still printed.
    const PrintMessageBoxes printMessageBoxes(err);
    CComPtr<IVortell> application;
    if (FAILED(CreateVortellApplication(&application)))
    {
        err << kProgram << "the host application could not be started\n";
        return ExitCheckFailed;
    }
    ReportUnreadableUserSettings(err);
    CComPtr<IModelDoc2> document;
    const HRESULT opened =
        application->OpenPart(win32::fromUtf8(command.partFile).c_str(), &document);
    // A success code without a document counts as a failure too.
    if (FAILED(opened) || !document)
    {
        err << kProgram << OpenError(opened) << '\n';
        return ExitCheckFailed;
    }

    out << "Checking " << command.partFile << " as " << command.process.description << '\n';
    try
    {
        CheckRun run(application, command.process, err, command.verbose, cancelRequested);
        const CheckResults results = run.run(document);
        WriteReport(out, results.sets);
        // The report is already out by now, so the findings made before the failure are shown even
        // though the exit code is 1.
        if (results.incomplete)
        {
            err << kProgram << "a rule failed during the check; the findings are incomplete\n";
            return ExitCheckFailed;
        }
        return ExitChecked;
    }
    catch (const CheckError& error)
    {
        err << kProgram << error.what() << '\n';
        return ExitCheckFailed;
    }
    catch (const CheckCancelled& cancelled)
    {
        err << kProgram << cancelled.what() << '\n';
        return ExitCancelled;
    }
}
} // namespace qelvane::hostcheck
