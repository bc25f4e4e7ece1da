/*
 * Loads add-ins, connects them to the host application and passes calls on to the callbacks they
 * register. An add-in comes in by ProgID through COM, or by class id from a module that LoadModule
 * has loaded before; both ways end in Connect, which gives it a cookie and keeps a record of the
 * outcome. The cookie is the key under which callbacks are registered and called. UnloadAll undoes
 * everything in a fixed order and also runs on destruction.
 */
#include "AddinHost.h"

#include <objbase.h>
#include <oleauto.h>

#include <algorithm>

namespace vortell
{
namespace
{
using GetClassObjectEntry = HRESULT (*)(REFCLSID, REFIID, void**);

// Gives class ids one spelling, so that ids from different sources can be compared as strings.
std::wstring ClassText(REFCLSID clsid)
{
    wchar_t text[CHARS_IN_GUID];
    StringFromGUID2(clsid, text, CHARS_IN_GUID);
    return text;
}
} // namespace

AddinHost::~AddinHost()
{
    UnloadAll();
}

HRESULT AddinHost::Connect(IDispatch* application, CComPtr<IVoAddin> object, AddinRecord record)
{
    // Taken before the call, because the add-in receives its cookie while connecting; a failed
    // connection uses one up too.
    record.cookie = ++m_lastCookie;
    VARIANT_BOOL connected = VARIANT_FALSE;
    record.result = object->ConnectToHost(application, record.cookie, &connected);
    record.connected = SUCCEEDED(record.result) && connected != VARIANT_FALSE;
    // Copied out because the record is moved into the list before the return.
    const HRESULT result = record.result;
    // An add-in whose connection failed is let go at once; one that refused is still
    // told to disconnect when the host unloads it.
    m_addins.push_back({std::move(record), SUCCEEDED(result) ? object : nullptr});
    return result;
}

HRESULT AddinHost::LoadByProgId(IDispatch* application, const std::wstring& progId)
{
    AddinRecord record;
    record.progId = progId;
    CLSID clsid{};
    HRESULT hr = CLSIDFromProgID(progId.c_str(), &clsid);
    if (SUCCEEDED(hr))
    {
        record.classId = ClassText(clsid);
        CComPtr<IVoAddin> object;
        hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IVoAddin),
                              reinterpret_cast<void**>(&object));
        if (SUCCEEDED(hr))
            return Connect(application, object, std::move(record));
    }
    // A failed load leaves a record as well, without an object; its class id stays empty if the
    // ProgID was not found.
    record.result = hr;
    m_addins.push_back({std::move(record), nullptr});
    return hr;
}

// The outcome is reported through status, with S_OK even when the module cannot be loaded; only a
// null status pointer gives an error.
HRESULT AddinHost::LoadModule(const std::wstring& path, LONG* status)
{
    if (status == nullptr)
        return E_POINTER;
    HMODULE module = LoadLibraryW(path.c_str());
    if (module == nullptr)
    {
        *status = voAddinModuleMissing;
        return S_OK;
    }
    if (GetProcAddress(module, "DllGetClassObject") == nullptr)
    {
        FreeLibrary(module);
        *status = voAddinModuleNotServer;
        return S_OK;
    }
    // LoadLibraryW returns the same handle for a module already loaded but counts another
    // reference, so the extra one is given back and the list holds one per module.
    if (std::find(m_modules.begin(), m_modules.end(), module) != m_modules.end())
        FreeLibrary(module); // loaded once
    else
        m_modules.push_back(module);
    *status = voAddinModuleLoaded;
    return S_OK;
}

HRESULT AddinHost::ObjectOfClass(IDispatch* application, const std::wstring& classId,
                                 IDispatch** addin)
{
    if (addin == nullptr)
        return E_POINTER;
    *addin = nullptr;
    CLSID clsid{};
    if (FAILED(CLSIDFromString(classId.c_str(), &clsid)))
        return CO_E_CLASSSTRING;
    // The id is written out again from its binary form, so a lower-case spelling still matches a
    // record.
    const std::wstring text = ClassText(clsid);
    // Entries without an object are passed over, so a class whose connection failed can be tried
    // again from the modules.
    for (const Addin& loaded : m_addins)
        if (loaded.object && loaded.record.classId == text)
            return loaded.object->QueryInterface(__uuidof(IDispatch),
                                                 reinterpret_cast<void**>(addin));

    for (HMODULE module : m_modules)
    {
        const auto entry =
            reinterpret_cast<GetClassObjectEntry>(GetProcAddress(module, "DllGetClassObject"));
        CComPtr<IClassFactory> factory;
        if (entry == nullptr ||
            FAILED(entry(clsid, __uuidof(IClassFactory), reinterpret_cast<void**>(&factory))))
            continue;
        // The first module to supply a class factory decides the result: a failure from here on is
        // returned and later modules are not asked.
        CComPtr<IVoAddin> object;
        if (const HRESULT hr = factory->CreateInstance(nullptr, __uuidof(IVoAddin),
                                                       reinterpret_cast<void**>(&object));
            FAILED(hr))
            return hr;
        AddinRecord record;
        record.classId = text;
        if (const HRESULT hr = Connect(application, object, std::move(record)); FAILED(hr))
            return hr;
        return object->QueryInterface(__uuidof(IDispatch), reinterpret_cast<void**>(addin));
    }
    return REGDB_E_CLASSNOTREG;
}

void AddinHost::UnloadAll()
{
    // Taken out first: an add-in that calls back into the host while it disconnects
    // finds the list already empty.
    std::vector<Addin> addins = std::move(m_addins);
    m_addins.clear();
    for (Addin& addin : addins)
        if (addin.object)
        {
            VARIANT_BOOL disconnected = VARIANT_FALSE;
            addin.object->DisconnectFromHost(&disconnected);
        }
    // Callback and add-in objects are released before the modules are freed, since their code may
    // lie in those modules and Release would otherwise run unloaded code.
    m_callbacks.clear();
    addins.clear();
    for (HMODULE module : std::exchange(m_modules, {}))
        FreeLibrary(module);
    CoFreeUnusedLibraries();
}

HRESULT AddinHost::RegisterCallbacks(LONGLONG module, IDispatch* callbacks, LONG cookie)
{
    if (callbacks == nullptr)
        return E_POINTER;
    if (!IsCookie(cookie))
        return E_INVALIDARG;
    // Registering again under the same cookie replaces the earlier callbacks.
    m_callbacks[cookie] = {module, callbacks};
    return S_OK;
}

HRESULT AddinHost::CallCallback(LONG cookie, const std::wstring& name,
                                std::vector<VARIANT> arguments)
{
    const auto found = m_callbacks.find(cookie);
    if (found == m_callbacks.end())
        return E_UNEXPECTED;
    // Held: the callback may unload its own add-in.
    const CComPtr<IDispatch> object = found->second.object;
    // GetIDsOfNames takes a non-const string, hence the copy.
    std::wstring member = name;
    LPOLESTR names[] = {member.data()};
    DISPID id = DISPID_UNKNOWN;
    if (const HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, 0, &id); FAILED(hr))
        return hr;
    // Invoke expects the arguments last to first: (a, b, c) is passed as c, b, a.
    std::reverse(arguments.begin(), arguments.end());
    DISPPARAMS params{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
    CComVariant result;
    UINT argError = 0;
    // The callback's return value is dropped; the caller gets only the HRESULT.
    return object->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, &argError);
}

std::vector<AddinRecord> AddinHost::Records() const
{
    std::vector<AddinRecord> records;
    for (const Addin& addin : m_addins)
        records.push_back(addin.record);
    return records;
}

std::vector<CallbackRecord> AddinHost::Callbacks() const
{
    std::vector<CallbackRecord> records;
    for (const auto& [cookie, callbacks] : m_callbacks)
        records.push_back({cookie, callbacks.module});
    return records;
}
} // namespace vortell
