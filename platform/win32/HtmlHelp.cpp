// HTML Help: recorded, never shown.
#include "htmlhelp.h"
#include "win32/observe.h"
#include "win32/utf8.h"

#include <filesystem>
#include <mutex>
#include <utility>

namespace
{
using win32::observe::HtmlHelpHook;
using win32::observe::HtmlHelpRecord;

// The mutex guards both the records and the hook, since help calls and observers may come from
// different threads.
struct HtmlHelpLog
{
    std::mutex mutex;
    std::vector<HtmlHelpRecord> records;
    HtmlHelpHook hook;
};

HtmlHelpLog& helpLog()
{
    static HtmlHelpLog instance;
    return instance;
}

bool isFile(const std::wstring& path)
{
    // The error code overload makes a failed lookup count as no file instead of throwing.
    std::error_code error;
    return !path.empty() &&
           std::filesystem::is_regular_file(std::filesystem::path(win32::toUtf8(path)), error);
}
} // namespace

namespace win32::observe
{
std::vector<HtmlHelpRecord> takeHtmlHelpCalls()
{
    std::lock_guard lock(helpLog().mutex);
    // Hands the records over and leaves the log empty in one locked step, so no call is returned
    // twice or lost between.
    return std::exchange(helpLog().records, {});
}

void clearHtmlHelpCalls()
{
    std::lock_guard lock(helpLog().mutex);
    helpLog().records.clear();
}

void setHtmlHelpHook(HtmlHelpHook hook)
{
    std::lock_guard lock(helpLog().mutex);
    helpLog().hook = std::move(hook);
}
} // namespace win32::observe

extern "C" HWND HtmlHelpW(HWND owner, LPCWSTR file, UINT command, DWORD_PTR data)
{
    HtmlHelpRecord record{owner, file ? file : L"", command, data, false};
    record.fileFound = isFile(record.file);
    // Copied under the lock but called after its release: a hook that calls takeHtmlHelpCalls or
    // setHtmlHelpHook would otherwise lock the same non-recursive mutex again.
    HtmlHelpHook hook;
    {
        std::lock_guard lock(helpLog().mutex);
        helpLog().records.push_back(record);
        hook = helpLog().hook;
    }
    if (hook)
        hook(record);
    return nullptr;
}
