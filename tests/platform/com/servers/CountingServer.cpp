// A working in-process server: the class Counter with its dual interface,
// registered through the module's standard exports.
#include "TestServers.h"

#include <atlcom.h>
#include <olectl.h>
#include <win32/module.h>

#include <string>

namespace
{
// The object behind CLSID_Counter. Its whole state is the total and the limit, and it lives in a
// single apartment, so the methods change both without locks. IDispatch is served by IDispatchImpl
// over the same ICounter methods.
class CCounter : public CComObjectRootEx<CComSingleThreadModel>,
                 public CComCoClass<CCounter, &CLSID_Counter>,
                 public IDispatchImpl<ICounter, &__uuidof(ICounter), &LIBID_CounterLib, 1, 0>
{
public:
    DECLARE_REGISTRY_CLASS(L"Counter", kCounterProgId, kCounterIndependentProgId, nullptr, nullptr,
                           L"Apartment", true)

    BEGIN_COM_MAP(CCounter)
    COM_INTERFACE_ENTRY(ICounter)
    COM_INTERFACE_ENTRY(IDispatch)
    END_COM_MAP()

    STDMETHOD(Add)(LONG amount) override
    {
        m_total += amount;
        return S_OK;
    }
    STDMETHOD(AddWide)(LONGLONG amount) override
    {
        // The low 32 bits are added even when amount does not fit: 4294967301 adds 5 and returns
        // S_FALSE, a success code that tells the caller the value was cut.
        m_total += static_cast<LONG>(amount);
        return amount == static_cast<LONG>(amount) ? S_OK : S_FALSE;
    }
    STDMETHOD(GetTotal)(LONG* total) override
    {
        *total = m_total;
        return S_OK;
    }
    STDMETHOD(TakeAndDouble)(LONG* value) override
    {
        // The old value must be added before it is doubled: with a total of 3, passing 7 leaves
        // the total at 10 and the caller's value at 14.
        m_total += *value;
        *value *= 2;
        return S_OK;
    }
    STDMETHOD(Describe)(BSTR prefix, VARIANT_BOOL loud, BSTR* text) override
    {
        // With a total of 5, the prefix "n=" gives "n=5", or "n=5!" when loud. The caller owns the
        // returned BSTR and frees it.
        std::wstring described = std::wstring(prefix) + std::to_wstring(m_total);
        if (loud != VARIANT_FALSE)
            described += L"!";
        *text = SysAllocString(described.c_str());
        return S_OK;
    }
    STDMETHOD(GetLimit)(LONG* limit) override
    {
        *limit = m_limit;
        return S_OK;
    }
    STDMETHOD(PutLimit)(LONG limit) override
    {
        m_limit = limit;
        return S_OK;
    }

private:
    LONG m_total = 0;
    LONG m_limit = 10;
};

CComModule module;

BEGIN_OBJECT_MAP(objectMap)
OBJECT_ENTRY(CLSID_Counter, CCounter)
END_OBJECT_MAP()

const com::TypeLibraryRegistration kTypeLibrary(
    []
    {
        com::TypeLibraryDescription library;
        library.libid = LIBID_CounterLib;
        library.name = L"COUNTERLib";
        library.helpString = L"Counter 1.0 Type Library";
        library.interfaces = {com::DescribeInterface<ICounter>(L"ICounter")};
        return library;
    }());

// Declared after module and objectMap, so it is constructed when both exist, and destroyed first,
// so Term still has a live module.
const struct ModuleStart
{
    ModuleStart() { module.Init(objectMap, win32::thisModule(), &LIBID_CounterLib); }
    ~ModuleStart() { module.Term(); }
} kModuleStart;
} // namespace

STDAPI_EXPORT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    return module.GetClassObject(clsid, riid, object);
}

STDAPI_EXPORT DllCanUnloadNow()
{
    return module.GetLockCount() == 0 ? S_OK : S_FALSE;
}

STDAPI_EXPORT DllRegisterServer()
{
    // TRUE includes the type library along with the class entries; unregistering passes the same
    // flag.
    return module.RegisterServer(TRUE);
}

STDAPI_EXPORT DllUnregisterServer()
{
    return module.UnregisterServer(TRUE);
}
