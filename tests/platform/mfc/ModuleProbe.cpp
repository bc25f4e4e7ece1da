// A library with an application object, static objects and string resources,
// loaded by the module tests.
#include <afxwin.h>
#include <win32/resources.h>

#include <cstring>
#include <cwchar>

// C linkage keeps the names plain, so that GetProcAddress can find them, and default visibility
// exports them even if the library is built with hidden symbols.
#define PROBE_API extern "C" __attribute__((visibility("default")))

namespace
{
// Constant-initialised, so that it exists before any constructor runs.
char events[256] = "";
// Set by the program that loads the library. The exit event goes there because the events buffer
// cannot be read once the library is unloaded.
void (*exitRecorder)(const char*) = nullptr;

void record(const char* event)
{
    std::strncat(events, event, sizeof events - std::strlen(events) - 2);
    std::strcat(events, ";");
}

struct StaticObject
{
    explicit StaticObject(const char* name) { record(name); }
};

class ProbeApp : public CWinApp
{
public:
    ProbeApp() : CWinApp(L"Probe") { record("app"); }

    BOOL InitInstance() override
    {
        // Records a different word if the application object cannot be found, so the test's string
        // comparison catches that too.
        record(AfxGetApp() == this ? "init" : "init without app");
        return TRUE;
    }
    int ExitInstance() override
    {
        if (exitRecorder)
            exitRecorder(AfxGetApp() == this ? "exit" : "exit without app");
        return 0;
    }
};

// Objects of one source file are constructed in the order of their definitions, so the application
// object sits between two others that record their turn.
StaticObject before("before");
ProbeApp theApp;
StaticObject after("after");

// Number 100 is the text that the tests load, and 63 is the fallback that probeReportError asks
// for.
const QelvaneString kStrings[] = {{63, L"Probe file error"}, {100, L"Probe text"}};
const QelvaneResourceTable kResources = {sizeof(QelvaneResourceTable), kStrings,
                                         std::size(kStrings)};
} // namespace

PROBE_API const QelvaneResourceTable* QelvaneResources()
{
    return &kResources;
}

PROBE_API const char* probeEvents()
{
    return events;
}

PROBE_API void probeSetExitRecorder(void (*recorder)(const char*))
{
    exitRecorder = recorder;
}

PROBE_API HINSTANCE probeAppInstance()
{
    return theApp.m_hInstance;
}

PROBE_API HINSTANCE probeResourceHandle()
{
    // Called from inside the library, so the answer is the library's own handle and not that of
    // the program.
    return AfxGetResourceHandle();
}

PROBE_API void probeSetResourceHandle(HINSTANCE resource)
{
    AfxSetResourceHandle(resource);
}

PROBE_API BOOL probeLoadString(UINT id, wchar_t* buffer, int size)
{
    CString text;
    // An unknown id leaves the text empty, and wcsncpy then fills the buffer with zeros, so no
    // earlier string remains in it.
    const BOOL found = text.LoadString(id);
    std::wcsncpy(buffer, text.GetString(), static_cast<std::size_t>(size));
    return found;
}

PROBE_API int probeMessageBox(UINT id)
{
    return AfxMessageBox(id, MB_YESNO);
}

PROBE_API int probeReportError()
{
    // An exception without a cause has no text, which makes ReportError turn to string 63.
    const CFileException none;
    return none.ReportError(MB_OK, 63);
}
