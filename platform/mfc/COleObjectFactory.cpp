/*
 * Connects class IDs with run-time classes so that COM can create this module's objects. Each
 * factory enters itself in a shared list when constructed and leaves it when destroyed.
 * AfxDllGetClassObject searches the list by class ID and hands out the nested class factory, whose
 * CreateInstance comes back to OnCreateObject. Registration goes through the same list.
 */
#include "mfc/COleObjectFactory.h"

#include "mfc/AfxOleLock.h"
#include "mfc/ModuleState.h"
#include "mfc/OleRegistration.h"

#include "OleRegistrationTransaction.h"

#include <algorithm>
#include <vector>

namespace
{
// This module's factories in the order they were made.
std::vector<COleObjectFactory*>& factories()
{
    // Built on first use, so factories that are static objects in other source files can enter it
    // in whatever order they are constructed. It is complete before the first of them is, and so
    // is destroyed after them.
    static std::vector<COleObjectFactory*> list;
    return list;
}
} // namespace

// Belongs to its COleObjectFactory, which deletes it. The count reaching zero therefore frees
// nothing, and the pointer is valid only as long as the factory exists.
class COleObjectFactory::XClassFactory final : public IClassFactory
{
public:
    explicit XClassFactory(COleObjectFactory* factory) : m_factory(factory) {}
    virtual ~XClassFactory() = default;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        if (iid != __uuidof(IUnknown) && iid != __uuidof(IClassFactory))
            return E_NOINTERFACE;
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }
    STDMETHODIMP_(ULONG) Release() override { return m_references > 0 ? --m_references : 0; }

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        if (outer != nullptr)
            return CLASS_E_NOAGGREGATION;
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        CCmdTarget* created = m_factory->OnCreateObject();
        if (created == nullptr)
            return CLASS_E_CLASSNOTAVAILABLE;
        const HRESULT hr = created->ExternalQueryInterface(&riid, object);
        // The object starts with one reference and a successful query adds the caller's, so this
        // brings 2 back to 1. If the query failed, it goes from 1 to 0 and the object is
        // destroyed.
        created->ExternalRelease();
        return hr;
    }
    STDMETHODIMP LockServer(BOOL lock) override
    {
        if (lock)
            AfxOleLockApp();
        else
            AfxOleUnlockApp();
        return S_OK;
    }

private:
    COleObjectFactory* m_factory;
    ULONG m_references = 0;
};

COleObjectFactory::COleObjectFactory(REFCLSID clsid, CRuntimeClass* runtimeClass, BOOL,
                                     LPCWSTR progId)
    : m_clsid(clsid), m_pRuntimeClass(runtimeClass), m_lpszProgID(progId),
      m_xClassFactory(new XClassFactory(this))
{
    factories().push_back(this);
}

COleObjectFactory::~COleObjectFactory()
{
    std::erase(factories(), this);
    delete m_xClassFactory;
}

IClassFactory* COleObjectFactory::GetClassFactory()
{
    return m_xClassFactory;
}

CCmdTarget* COleObjectFactory::OnCreateObject()
{
    // The check makes the downcast below valid. A class without a creation function passes it and
    // still yields null.
    if (m_pRuntimeClass == nullptr || !m_pRuntimeClass->IsDerivedFrom(RUNTIME_CLASS(CCmdTarget)))
        return nullptr;
    return static_cast<CCmdTarget*>(m_pRuntimeClass->CreateObject());
}

BOOL COleObjectFactory::UpdateRegistry(BOOL registerClass)
{
    if (!registerClass)
        return AfxOleUnregisterClass(m_clsid, m_lpszProgID);
    return AfxOleRegisterServerClass(m_clsid, m_lpszProgID, m_lpszProgID);
}

BOOL COleObjectFactory::UpdateRegistryAll(BOOL registerClass)
{
    // Every factory's registration in one transaction: the hive is saved once, and not at all
    // when one of them fails.
    OleRegistrationTransaction registration;
    // Walks a copy, so a change to the shared list during registration can't invalidate the
    // iteration.
    const std::vector<COleObjectFactory*> list = factories();
    // all_of stops at the first failure, and && then skips Commit.
    return std::all_of(list.begin(), list.end(),
                       [registerClass](COleObjectFactory* factory)
                       { return factory->UpdateRegistry(registerClass); }) &&
                   registration.Commit()
               ? TRUE
               : FALSE;
}

COleObjectFactory* COleObjectFactory::Find(REFCLSID clsid)
{
    for (COleObjectFactory* factory : factories())
        if (factory->m_clsid == clsid)
            return factory;
    return nullptr;
}

COleObjectFactory* COleObjectFactory::Find(const CRuntimeClass* runtimeClass)
{
    // Matches the exact class record, not a base; if two factories share a class, the one made
    // first wins.
    for (COleObjectFactory* factory : factories())
        if (factory->m_pRuntimeClass == runtimeClass)
            return factory;
    return nullptr;
}

HRESULT AfxDllGetClassObject(REFCLSID clsid, REFIID riid, LPVOID* object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    COleObjectFactory* factory = COleObjectFactory::Find(clsid);
    if (factory == nullptr)
        return CLASS_E_CLASSNOTAVAILABLE;
    return factory->GetClassFactory()->QueryInterface(riid, object);
}
