// The basics of the framework for COM objects: smart pointers over COM
// interfaces (CComPtr keeps one counted reference, CComQIPtr obtains it by
// QueryInterface), owned BSTRs and VARIANTs, registry keys.
#pragma once

#include <windows.h>

#include <unknwn.h>

#include "atl/CComBSTR.h"
#include "atl/CComVariant.h"
#include "atl/CRegKey.h"

#include <cassert>
#include <cstddef>
#include <memory>

#define ATLASSERT(expr) assert(expr)

template <class T>
class CComPtr
{
public:
    CComPtr() noexcept = default;
    CComPtr(std::nullptr_t) noexcept {}
    CComPtr(T* other) noexcept : p(other)
    {
        if (p)
            p->AddRef();
    }
    CComPtr(const CComPtr& other) noexcept : CComPtr(other.p) {}
    CComPtr(CComPtr&& other) noexcept : p(other.p) { other.p = nullptr; }
    ~CComPtr() { Release(); }

    CComPtr& operator=(T* other) noexcept
    {
        if (other)
            other->AddRef();
        T* old = p;
        p = other;
        if (old)
            old->Release();
        return *this;
    }
    CComPtr& operator=(const CComPtr& other) noexcept { return *this = other.p; }
    CComPtr& operator=(CComPtr&& other) noexcept
    {
        if (this != std::addressof(other))
        {
            Release();
            p = other.p;
            other.p = nullptr;
        }
        return *this;
    }
    CComPtr& operator=(std::nullptr_t) noexcept
    {
        Release();
        return *this;
    }

    operator T*() const noexcept { return p; }
    T& operator*() const
    {
        ATLASSERT(p != nullptr);
        return *p;
    }
    T* operator->() const
    {
        ATLASSERT(p != nullptr);
        return p;
    }
    // For out parameters: the pointer must be empty, or its reference would leak.
    T** operator&()
    {
        ATLASSERT(p == nullptr);
        return &p;
    }
    bool operator!() const noexcept { return p == nullptr; }
    bool operator==(T* other) const noexcept { return p == other; }
    bool operator==(std::nullptr_t) const noexcept { return p == nullptr; }
    bool operator<(T* other) const noexcept { return p < other; }

    void Release() noexcept
    {
        T* old = p;
        if (old)
        {
            p = nullptr;
            old->Release();
        }
    }
    // Takes over a reference the caller owns, without adding one.
    void Attach(T* other) noexcept
    {
        if (p)
            p->Release();
        p = other;
    }
    // Gives up the reference to the caller, without releasing it.
    T* Detach() noexcept
    {
        T* old = p;
        p = nullptr;
        return old;
    }
    HRESULT CopyTo(T** target) const noexcept
    {
        if (target == nullptr)
            return E_POINTER;
        *target = p;
        if (p)
            p->AddRef();
        return S_OK;
    }
    template <class Q>
    HRESULT QueryInterface(Q** target) const noexcept
    {
        if (target == nullptr)
            return E_POINTER;
        if (p == nullptr)
        {
            *target = nullptr;
            return E_POINTER;
        }
        return p->QueryInterface(__uuidof(Q), reinterpret_cast<void**>(target));
    }
    // Whether both pointers reach the same COM object (same IUnknown identity).
    bool IsEqualObject(IUnknown* other) const noexcept
    {
        if (p == nullptr || other == nullptr)
            return p == nullptr && other == nullptr;
        IUnknown* mine = nullptr;
        IUnknown* theirs = nullptr;
        p->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&mine));
        other->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&theirs));
        const bool same = mine != nullptr && mine == theirs;
        if (mine)
            mine->Release();
        if (theirs)
            theirs->Release();
        return same;
    }

    T* p = nullptr;
};

// A CComPtr filled by QueryInterface for __uuidof(T) from whatever pointer it
// is given, even one of T itself: so CComQIPtr<IUnknown> always holds the
// object's COM identity, never just the IUnknown base of another interface.
template <class T>
class CComQIPtr : public CComPtr<T>
{
public:
    CComQIPtr() noexcept = default;
    CComQIPtr(std::nullptr_t) noexcept {}
    CComQIPtr(const CComQIPtr& other) noexcept : CComPtr<T>(other.p) {}
    CComQIPtr(CComQIPtr&& other) noexcept : CComPtr<T>(static_cast<CComPtr<T>&&>(other)) {}
    template <class U>
    CComQIPtr(U* other) noexcept
    {
        Query(other);
    }
    template <class U>
    CComQIPtr(const CComPtr<U>& other) noexcept
    {
        Query(other.p);
    }

    CComQIPtr& operator=(const CComQIPtr& other) noexcept
    {
        CComPtr<T>::operator=(other.p);
        return *this;
    }
    CComQIPtr& operator=(CComQIPtr&& other) noexcept
    {
        CComPtr<T>::operator=(static_cast<CComPtr<T>&&>(other));
        return *this;
    }
    CComQIPtr& operator=(std::nullptr_t) noexcept
    {
        CComPtr<T>::Release();
        return *this;
    }
    // A failed query leaves the pointer empty; the old reference goes either way.
    template <class U>
    CComQIPtr& operator=(U* other) noexcept
    {
        T* old = this->p;
        this->p = nullptr;
        Query(other);
        if (old)
            old->Release();
        return *this;
    }
    template <class U>
    CComQIPtr& operator=(const CComPtr<U>& other) noexcept
    {
        return *this = other.p;
    }

private:
    template <class U>
    void Query(U* other) noexcept
    {
        if (other)
            other->QueryInterface(__uuidof(T), reinterpret_cast<void**>(&this->p));
    }
};
