// The shell's open requests: recorded, never carried out.
#include "shellapi.h"
#include "win32/shellopens.h"
#include "winbase.h"
#include "winerror.h"

#include <mutex>
#include <utility>

namespace
{
using win32::observe::ShellOpenHook;
using win32::observe::ShellOpenRecord;

// What ShellExecute answers for a request it carried out.
constexpr std::intptr_t kOpened = 42;

// The mutex guards both the records and the hook.
struct ShellOpenLog
{
    std::mutex mutex;
    std::vector<ShellOpenRecord> records;
    ShellOpenHook hook;
};

// Built on first use, which C++ makes thread-safe, so it does not depend on the order in which
// globals are initialised.
ShellOpenLog& openLog()
{
    static ShellOpenLog instance;
    return instance;
}
} // namespace

namespace win32::observe
{
std::vector<ShellOpenRecord> takeShellOpens()
{
    std::lock_guard lock(openLog().mutex);
    // Leaves an empty list behind, so each record is handed out once.
    return std::exchange(openLog().records, {});
}

void clearShellOpens()
{
    std::lock_guard lock(openLog().mutex);
    openLog().records.clear();
}

void setShellOpenHook(ShellOpenHook hook)
{
    std::lock_guard lock(openLog().mutex);
    openLog().hook = std::move(hook);
}
} // namespace win32::observe

extern "C" HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                                   LPCWSTR directory, INT show)
{
    // A request without a file is refused before it is recorded, so the hook does not see it
    // either.
    if (!file || !*file)
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(SE_ERR_FNF));
    }
    const ShellOpenRecord record{
        owner, verb ? verb : L"", file, parameters ? parameters : L"", directory ? directory : L"",
        show};
    ShellOpenHook hook;
    {
        std::lock_guard lock(openLog().mutex);
        openLog().records.push_back(record);
        // The hook is copied under the lock but called after it, so that it may take the records
        // or open something itself without a deadlock. Its own record is already in the log by
        // then.
        hook = openLog().hook;
    }
    if (hook)
        hook(record);
    return reinterpret_cast<HINSTANCE>(kOpened);
}
