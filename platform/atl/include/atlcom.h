// Implementing COM objects: a reference count (CComObjectRootEx), an interface
// table that answers QueryInterface (BEGIN_COM_MAP ... END_COM_MAP), and the
// concrete object that ties them to IUnknown (CComObject); the module that
// counts a server's live objects and registers its classes (CComModule), class
// objects (CComCoClass, BEGIN_OBJECT_MAP), dual interfaces (IDispatchImpl),
// connection points (CComConnectionPoint, IConnectionPointContainerImpl) and
// event sinks driven by a sink map (IDispEventImpl).
#pragma once

#include <atlbase.h>
#include <ocidl.h>

#include <new>

// The server module's count of live objects and locks; DllCanUnloadNow answers
// from it. Each module (library or program) that holds a CComModule has its
// own; where there is none, objects count nothing.
class CAtlModule
{
public:
    CAtlModule() noexcept;
    virtual ~CAtlModule();
    CAtlModule(const CAtlModule&) = delete;
    CAtlModule& operator=(const CAtlModule&) = delete;

    LONG Lock() noexcept { return ++m_nLockCnt; }
    LONG Unlock() noexcept { return --m_nLockCnt; }
    LONG GetLockCount() const noexcept { return m_nLockCnt; }

private:
    LONG m_nLockCnt = 0;
};

// The module's CAtlModule; null until one is constructed.
inline CAtlModule* _pAtlModule = nullptr;

inline CAtlModule::CAtlModule() noexcept
{
    _pAtlModule = this;
}

inline CAtlModule::~CAtlModule()
{
    if (_pAtlModule == this)
        _pAtlModule = nullptr;
}

// Objects of this model live on one thread: plain counters.
class CComSingleThreadModel
{
public:
    static ULONG Increment(ULONG* value) noexcept { return ++*value; }
    static ULONG Decrement(ULONG* value) noexcept { return --*value; }
};

using CComObjectThreadModel = CComSingleThreadModel;

// One line of a COM map: an interface identifier and how to reach that
// interface from the object.
template <class Object>
struct CComInterfaceEntry
{
    const IID* iid;
    IUnknown* (*get)(Object* object);
};

template <class ThreadModel>
class CComObjectRootEx
{
public:
    using _ThreadModel = ThreadModel;

    ULONG InternalAddRef() noexcept { return ThreadModel::Increment(&m_dwRef); }
    ULONG InternalRelease() noexcept
    {
        ATLASSERT(m_dwRef > 0);
        return ThreadModel::Decrement(&m_dwRef);
    }

    // Overridable set-up and tear-down around the object's life as a COM object.
    HRESULT FinalConstruct() { return S_OK; }
    void FinalRelease() {}

    // Guards the object while FinalConstruct hands out and drops references to itself.
    void InternalFinalConstructAddRef() noexcept { InternalAddRef(); }
    void InternalFinalConstructRelease() noexcept { InternalRelease(); }

protected:
    // Answers from a COM map; IUnknown is the first entry's interface, so every
    // interface of the object gives the same identity.
    template <class Object, std::size_t Count>
    static HRESULT InternalQueryInterface(Object* object,
                                          const CComInterfaceEntry<Object> (&entries)[Count],
                                          REFIID iid, void** result) noexcept
    {
        static_assert(Count > 0, "a COM map needs at least one interface");
        if (result == nullptr)
            return E_POINTER;
        *result = nullptr;
        IUnknown* found = nullptr;
        if (iid == __uuidof(IUnknown))
            found = entries[0].get(object);
        else
            for (const auto& entry : entries)
                if (*entry.iid == iid)
                {
                    found = entry.get(object);
                    break;
                }
        if (found == nullptr)
            return E_NOINTERFACE;
        found->AddRef();
        *result = found;
        return S_OK;
    }

    ULONG m_dwRef = 0;
};

using CComObjectRoot = CComObjectRootEx<CComObjectThreadModel>;

#define DECLARE_PROTECT_FINAL_CONSTRUCT()

#define BEGIN_COM_MAP(Class)                                                                       \
public:                                                                                            \
    using _ComMapClass = Class;                                                                    \
    static const auto& _GetEntries()                                                               \
    {                                                                                              \
        static const CComInterfaceEntry<_ComMapClass> entries[] = {

// The interface is reached by an ordinary cast, so the class must derive from it once.
#define COM_INTERFACE_ENTRY(Interface)                                                             \
    {&__uuidof(Interface),                                                                         \
     [](_ComMapClass* object) -> IUnknown* { return static_cast<Interface*>(object); }},

// For an interface the class derives from along several paths (IDispatch of
// two dual interfaces): reached through Via.
#define COM_INTERFACE_ENTRY2(Interface, Via)                                                       \
    {&__uuidof(Interface), [](_ComMapClass* object) -> IUnknown* {                                 \
         return static_cast<Interface*>(static_cast<Via*>(object));                                \
     }},

#define COM_INTERFACE_ENTRY_IID(iid, Interface)                                                    \
    {&(iid), [](_ComMapClass* object) -> IUnknown* { return static_cast<Interface*>(object); }},

#define END_COM_MAP()                                                                              \
    }                                                                                              \
    ;                                                                                              \
    return entries;                                                                                \
    }                                                                                              \
    IUnknown* GetUnknown()                                                                         \
    {                                                                                              \
        return _GetEntries()[0].get(this);                                                         \
    }                                                                                              \
    HRESULT _InternalQueryInterface(REFIID iid, void** result)                                     \
    {                                                                                              \
        return InternalQueryInterface(this, _GetEntries(), iid, result);                           \
    }

// The concrete COM object over a class with a COM map. Created with a count of
// zero; deleted when its last reference is released. While it lives it holds a
// lock on its module, unless LocksModule is false (class objects).
template <class Base, bool LocksModule>
class CComObjectT : public Base
{
public:
    CComObjectT()
    {
        if constexpr (LocksModule)
            if (_pAtlModule != nullptr)
                _pAtlModule->Lock();
    }
    CComObjectT(const CComObjectT&) = delete;
    CComObjectT& operator=(const CComObjectT&) = delete;

    // Run by the last Release. FinalRelease comes first, while the object is
    // whole; the count of 1 keeps an AddRef/Release pair inside it from
    // deleting the object a second time.
    virtual ~CComObjectT()
    {
        this->m_dwRef = 1;
        this->FinalRelease();
        if constexpr (LocksModule)
            if (_pAtlModule != nullptr)
                _pAtlModule->Unlock();
    }

    STDMETHOD_(ULONG, AddRef)() override { return this->InternalAddRef(); }
    STDMETHOD_(ULONG, Release)() override
    {
        const ULONG count = this->InternalRelease();
        if (count == 0)
            delete this;
        return count;
    }
    STDMETHOD(QueryInterface)(REFIID iid, void** result) override
    {
        return this->_InternalQueryInterface(iid, result);
    }
    template <class Q>
    HRESULT QueryInterface(Q** result)
    {
        return QueryInterface(__uuidof(Q), reinterpret_cast<void**>(result));
    }

    // A new object with a count of zero; the caller takes the first reference.
    static HRESULT CreateInstance(CComObjectT** result)
    {
        if (result == nullptr)
            return E_POINTER;
        *result = nullptr;
        auto* object = new (std::nothrow) CComObjectT();
        if (object == nullptr)
            return E_OUTOFMEMORY;
        object->InternalFinalConstructAddRef();
        const HRESULT hr = object->FinalConstruct();
        object->InternalFinalConstructRelease();
        if (FAILED(hr))
        {
            delete object;
            return hr;
        }
        *result = object;
        return S_OK;
    }
};

template <class Base>
using CComObject = CComObjectT<Base, true>;
template <class Base>
using CComObjectNoLock = CComObjectT<Base, false>;

#include "atl/CComCoClass.h"
#include "atl/CComConnectionPoint.h"
#include "atl/CComModule.h"
#include "atl/IDispEventImpl.h"
#include "atl/IDispatchImpl.h"
