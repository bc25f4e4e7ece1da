// The creatable side of a COM class: its class identifier, its class object
// (a class factory that makes CComObject<T>), and its registration, for an
// entry in the module's object map.
#pragma once

// The class object: makes instances through its creator. It holds no lock on
// the module; clients that keep it call LockServer.
class CComClassFactory : public CComObjectRootEx<CComSingleThreadModel>, public IClassFactory
{
public:
    BEGIN_COM_MAP(CComClassFactory)
    COM_INTERFACE_ENTRY(IClassFactory)
    END_COM_MAP()

    using Creator = HRESULT (*)(REFIID riid, void** object);

    void SetCreator(Creator creator) noexcept { m_creator = creator; }

    STDMETHOD(CreateInstance)(IUnknown* outer, REFIID riid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        if (outer != nullptr)
            return CLASS_E_NOAGGREGATION;
        return m_creator != nullptr ? m_creator(riid, object) : E_UNEXPECTED;
    }
    STDMETHOD(LockServer)(BOOL lock) override
    {
        if (_pAtlModule != nullptr)
            lock ? _pAtlModule->Lock() : _pAtlModule->Unlock();
        return S_OK;
    }

private:
    Creator m_creator = nullptr;
};

template <class T, const CLSID* pclsid>
class CComCoClass
{
public:
    static const CLSID& GetObjectCLSID() noexcept { return *pclsid; }

    // A new CComObject<T> queried for riid; the object is gone again when the
    // query fails.
    static HRESULT _CreateInstance(REFIID riid, void** object)
    {
        CComObject<T>* created = nullptr;
        if (const HRESULT hr = CComObject<T>::CreateInstance(&created); FAILED(hr))
            return hr;
        created->AddRef();
        const HRESULT hr = created->QueryInterface(riid, object);
        created->Release();
        return hr;
    }

    static HRESULT _CreateClassObject(REFIID riid, void** object)
    {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        CComObjectNoLock<CComClassFactory>* factory = nullptr;
        if (const HRESULT hr = CComObjectNoLock<CComClassFactory>::CreateInstance(&factory);
            FAILED(hr))
            return hr;
        factory->SetCreator(&_CreateInstance);
        factory->AddRef();
        const HRESULT hr = factory->QueryInterface(riid, object);
        factory->Release();
        return hr;
    }
};

// Gives the class the UpdateRegistry that its object map entry calls.
#define DECLARE_REGISTRY_CLASS(...)                                                                \
    static HRESULT UpdateRegistry(BOOL bRegister)                                                  \
    {                                                                                              \
        static constexpr ClassRegistration registration{__VA_ARGS__};                              \
        return AtlUpdateRegistryClass(GetObjectCLSID(), registration, bRegister);                  \
    }
