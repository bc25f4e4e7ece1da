// Class objects from registered in-process servers.
#include "ServerModules.h"

#include "RegistryAccess.h"

#include <oleauto.h>
#include <olectl.h>

#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
using namespace com::detail;

// One reference that one thread holds on one module. The same module used by two threads has two
// records, so it stays mapped until both have given theirs up.
struct LoadedServer
{
    std::thread::id thread;
    HMODULE module;
};

// The mutex guards the list, which holds the records of all threads together; code that walks it
// has to compare the thread id itself.
struct Servers
{
    std::mutex mutex;
    std::vector<LoadedServer> loaded;
};

Servers& TheServers()
{
    // Allocated and never deleted, so the list can still be used while static objects are being
    // destroyed at process exit.
    static Servers* servers = new Servers;
    return *servers;
}

// The module of a registered server, loaded once per thread: a second load
// of the same module gives back the extra reference.
HRESULT LoadServer(const std::wstring& path, HMODULE& module)
{
    // Loading happens before the lock is taken, so the module's start-up code does not run under
    // it. The flag makes the search for the module's own dependencies begin in its directory.
    module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module == nullptr)
    {
        const DWORD error = GetLastError();
        // An error code of zero would turn into S_OK and send the caller on with a null module,
        // hence the substitute.
        return HRESULT_FROM_WIN32(error != ERROR_SUCCESS ? error : ERROR_MOD_NOT_FOUND);
    }
    Servers& servers = TheServers();
    const std::lock_guard lock(servers.mutex);
    for (const LoadedServer& server : servers.loaded)
        if (server.module == module && server.thread == std::this_thread::get_id())
        {
            // The existing record still holds a reference, so this call cannot be the one that
            // unmaps the module while the lock is held.
            FreeLibrary(module);
            return S_OK;
        }
    servers.loaded.push_back({std::this_thread::get_id(), module});
    return S_OK;
}

// Takes the servers the predicate chooses out of the list, then unloads them
// outside the lock: unloading runs the module's teardown, which may call back.
template <class Predicate>
void UnloadServers(Predicate choose)
{
    std::vector<HMODULE> chosen;
    {
        Servers& servers = TheServers();
        const std::lock_guard lock(servers.mutex);
        // The predicate runs once for each record, so moving the handle to the chosen list as a
        // side effect adds it exactly once.
        std::erase_if(servers.loaded,
                      [&](const LoadedServer& server)
                      {
                          // The thread is compared first; the caller's test sees only records of
                          // the calling thread.
                          if (server.thread != std::this_thread::get_id() || !choose(server))
                              return false;
                          chosen.push_back(server.module);
                          return true;
                      });
    }
    for (HMODULE module : chosen)
        FreeLibrary(module);
}
} // namespace

namespace com::detail
{
// Objects and function pointers this thread got from its servers must be finished with first,
// since their code may be unmapped here.
void UnloadServersOfThread()
{
    UnloadServers([](const LoadedServer&) { return true; });
}
} // namespace com::detail

// Finds the class's module in the registry, loads it for this thread and passes the request to its
// DllGetClassObject. The result and its reference come straight from the module.
extern "C" HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, LPVOID, REFIID riid,
                                    LPVOID* object)
{
    if (object == nullptr)
        return E_INVALIDARG;
    *object = nullptr;
    if (!IsInitialized())
        return CO_E_NOTINITIALIZED;
    // Only in-process servers can be started here. A context that combines that flag with others
    // is accepted, and the others are ignored.
    if ((context & CLSCTX_INPROC_SERVER) == 0)
        return REGDB_E_CLASSNOTREG;
    const auto path =
        ReadText(HKEY_CLASSES_ROOT, L"CLSID\\" + GuidText(clsid) + L"\\InprocServer32");
    // A key whose path is empty counts as an unregistered class, so LoadServer gets a real name.
    if (!path || path->empty())
        return REGDB_E_CLASSNOTREG;
    HMODULE module = nullptr;
    if (const HRESULT hr = LoadServer(*path, module); FAILED(hr))
        return hr;
    const auto getClassObject =
        reinterpret_cast<LPFNGETCLASSOBJECT>(GetProcAddress(module, "DllGetClassObject"));
    if (getClassObject == nullptr)
    {
        // Useless as a server: not kept loaded.
        UnloadServers([&](const LoadedServer& server) { return server.module == module; });
        return CO_E_ERRORINDLL;
    }
    return getClassObject(clsid, riid, object);
}

// Gets the class factory, has it make one object and drops it. The outer object goes through
// unchanged, so the server decides whether it supports aggregation.
extern "C" HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID riid,
                                    LPVOID* object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    IClassFactory* factory = nullptr;
    if (const HRESULT hr = CoGetClassObject(clsid, context, nullptr, __uuidof(IClassFactory),
                                            reinterpret_cast<void**>(&factory));
        FAILED(hr))
        return hr;
    const HRESULT hr = factory->CreateInstance(outer, riid, object);
    // The factory is needed for this one call only and is released whether or not the creation
    // succeeded.
    factory->Release();
    return hr;
}

extern "C" void CoFreeUnusedLibraries()
{
    UnloadServers(
        [](const LoadedServer& server)
        {
            const auto canUnloadNow = reinterpret_cast<LPFNCANUNLOADNOW>(
                GetProcAddress(server.module, "DllCanUnloadNow"));
            // A module that lacks the export, or answers anything but S_OK, stays loaded.
            return canUnloadNow != nullptr && canUnloadNow() == S_OK;
        });
}

extern "C" HRESULT CLSIDFromProgID(LPCOLESTR progId, LPCLSID clsid)
{
    if (progId == nullptr || clsid == nullptr)
        return E_INVALIDARG;
    std::wstring name = progId;
    // A version-independent ProgID without a class of its own names its current version.
    for (int step = 0; step < 2 && !name.empty(); ++step)
    {
        // Once a CLSID text is found the search ends: malformed text gives CO_E_CLASSSTRING and
        // CurVer is not tried.
        if (const auto text = ReadText(HKEY_CLASSES_ROOT, name + L"\\CLSID"))
            return SUCCEEDED(CLSIDFromString(text->c_str(), clsid)) ? S_OK : CO_E_CLASSSTRING;
        // For example "App.Doc" has no CLSID key but its CurVer reads "App.Doc.2", which the
        // second pass looks up. A missing CurVer leaves the name empty and ends the loop, and the
        // limit of two passes stops names that point at each other.
        name = ReadText(HKEY_CLASSES_ROOT, name + L"\\CurVer").value_or(L"");
    }
    return CO_E_CLASSSTRING;
}

// The text is allocated with CoTaskMemAlloc, and the caller frees it with CoTaskMemFree. On
// failure the out pointer is null.
extern "C" HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* progId)
{
    if (progId == nullptr)
        return E_INVALIDARG;
    *progId = nullptr;
    const auto text = ReadText(HKEY_CLASSES_ROOT, L"CLSID\\" + GuidText(clsid) + L"\\ProgID");
    if (!text)
        return REGDB_E_CLASSNOTREG;
    *progId = static_cast<LPOLESTR>(CoTaskMemAlloc((text->size() + 1) * sizeof(OLECHAR)));
    if (*progId == nullptr)
        return E_OUTOFMEMORY;
    // The extra element carries the terminator: a ProgID of 7 characters takes 8.
    std::memcpy(*progId, text->c_str(), (text->size() + 1) * sizeof(OLECHAR));
    return S_OK;
}
