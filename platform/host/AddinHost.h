// The add-ins of one host application: their objects, the cookies the host gave them,
// the callback objects they registered and the modules loaded for them by path.
#pragma once

#include "vortell/HostControl.h"

#include <atlbase.h>

#include <map>
#include <vector>

namespace vortell
{
class AddinHost
{
public:
    AddinHost() = default;
    AddinHost(const AddinHost&) = delete;
    AddinHost& operator=(const AddinHost&) = delete;
    ~AddinHost();

    // Makes the add-in of a ProgID and connects it to application; its record's result.
    HRESULT LoadByProgId(IDispatch* application, const std::wstring& progId);
    // IVortell::LoadAddinModule and IVortell::GetAddinObject.
    HRESULT LoadModule(const std::wstring& path, LONG* status);
    HRESULT ObjectOfClass(IDispatch* application, const std::wstring& classId, IDispatch** addin);
    // Disconnects and releases every add-in, drops the callbacks, unloads the modules.
    void UnloadAll();

    bool IsCookie(LONG cookie) const { return cookie > 0 && cookie <= m_lastCookie; }
    HRESULT RegisterCallbacks(LONGLONG module, IDispatch* callbacks, LONG cookie);
    HRESULT CallCallback(LONG cookie, const std::wstring& name, std::vector<VARIANT> arguments);

    std::vector<AddinRecord> Records() const;
    std::vector<CallbackRecord> Callbacks() const;

private:
    struct Addin
    {
        AddinRecord record;
        CComPtr<IVoAddin> object;
    };
    struct CallbackTarget
    {
        LONGLONG module = 0;
        CComPtr<IDispatch> object;
    };

    // Connects a new add-in object and keeps it when the connection succeeded.
    HRESULT Connect(IDispatch* application, CComPtr<IVoAddin> object, AddinRecord record);

    std::vector<Addin> m_addins;
    std::map<LONG, CallbackTarget> m_callbacks;
    std::vector<HMODULE> m_modules;
    LONG m_lastCookie = 0;
};
} // namespace vortell
