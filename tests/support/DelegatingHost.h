// A host application for tests that answers every call of the real host it wraps;
// a test overrides the calls it wants to answer differently. Not reference counted:
// it lives on the test's stack and outlives every use.
#pragma once

#include <VoPublished.h>
#include <atlbase.h>

namespace qelvane::test
{
// Stands in front of a real host and passes calls on with their arguments and results unchanged,
// so a derived class changes only what it overrides. Identity and reference counting are the
// exception: they belong to the wrapper, so code that queries or holds it keeps talking to the
// wrapper and its overrides. Documents, views and other objects handed out come straight from the
// wrapped host and are not wrapped.
class DelegatingHost : public IVortell
{
public:
    // The pointer is taken by value and moved into the member, so the wrapper holds a reference of
    // its own and keeps the real host alive as long as it exists.
    explicit DelegatingHost(CComPtr<IVortell> host) : m_host(std::move(host)) {}
    virtual ~DelegatingHost() = default;
    DelegatingHost(const DelegatingHost&) = delete;
    DelegatingHost& operator=(const DelegatingHost&) = delete;

    // Answered here and not by the real host: a forwarded query would hand out the real host's
    // pointer, and later calls through it would miss the overrides.
    STDMETHODIMP QueryInterface(REFIID riid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        if (riid != __uuidof(IUnknown) && riid != __uuidof(IDispatch) && riid != __uuidof(IVortell))
        {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IVortell*>(this);
        // Counted on the wrapper, so the caller's matching Release has to come back to this
        // object.
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    // Never deletes, even at zero, because the object is not on the heap.
    STDMETHODIMP_(ULONG) Release() override { return --m_refs; }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return m_host->GetTypeInfoCount(count); }
    STDMETHODIMP GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override
    {
        return m_host->GetTypeInfo(index, lcid, info);
    }
    // The ids come from the real host and are meant for its Invoke, so the two calls have to keep
    // going to the same object.
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                               DISPID* ids) override
    {
        return m_host->GetIDsOfNames(riid, names, count, lcid, ids);
    }
    // A call by dispatch id runs on the real host and does not come back through this class, so
    // overriding a method here does not change what late-bound callers get; a test that needs that
    // overrides Invoke too.
    STDMETHODIMP Invoke(DISPID member, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                        VARIANT* result, EXCEPINFO* exception, UINT* argError) override
    {
        return m_host->Invoke(member, riid, lcid, flags, params, result, exception, argError);
    }

    STDMETHODIMP GetRevision(BSTR* revision) override { return m_host->GetRevision(revision); }
    STDMETHODIMP GetLanguage(BSTR* language) override { return m_host->GetLanguage(language); }
    STDMETHODIMP GetActiveDocument(IModelDoc2** document) override
    {
        return m_host->GetActiveDocument(document);
    }
    STDMETHODIMP GetGeometryEngine(IModeler** modeler) override
    {
        return m_host->GetGeometryEngine(modeler);
    }
    STDMETHODIMP OpenPart(LPCWSTR path, IModelDoc2** document) override
    {
        return m_host->OpenPart(path, document);
    }
    STDMETHODIMP GetFirstDocument(IModelDoc2** document) override
    {
        return m_host->GetFirstDocument(document);
    }
    // The document to continue after is passed on as it is, so it has to be one that the real host
    // knows, such as a result of GetFirstDocument.
    STDMETHODIMP GetNextDocument(IModelDoc2* after, IModelDoc2** next) override
    {
        return m_host->GetNextDocument(after, next);
    }
    STDMETHODIMP ActivateDocument(IModelDoc2* document) override
    {
        return m_host->ActivateDocument(document);
    }
    STDMETHODIMP CloseDocument(IModelDoc2* document) override
    {
        return m_host->CloseDocument(document);
    }
    // The wrapper keeps neither the callbacks nor the cookie; a test that wants to see or replace
    // them overrides this and can still pass them on.
    STDMETHODIMP RegisterAddinCallbacks(LONGLONG module, IDispatch* callbacks, LONG cookie) override
    {
        return m_host->RegisterAddinCallbacks(module, callbacks, cookie);
    }
    STDMETHODIMP GetMenuName(LONG menu, BSTR* name) override
    {
        return m_host->GetMenuName(menu, name);
    }
    // The arguments are neither copied nor cleared here, so their ownership is the same as in a
    // direct call to the real host.
    STDMETHODIMP RunCommand(LONG command, VARIANT arguments, VARIANT* answer) override
    {
        return m_host->RunCommand(command, arguments, answer);
    }
    // There are two results, the returned code and status; an override that does not forward has
    // to supply both.
    STDMETHODIMP AddMenuItem(LONG documentKind, LONG cookie, BSTR item, LONG position,
                             BSTR callback, BSTR updateCallback, BSTR hint, BSTR bitmap,
                             LONG* status) override
    {
        return m_host->AddMenuItem(documentKind, cookie, item, position, callback, updateCallback,
                                   hint, bitmap, status);
    }
    STDMETHODIMP RemoveMenuItem(LONG documentKind, BSTR item, BSTR callback,
                                VARIANT_BOOL* removed) override
    {
        return m_host->RemoveMenuItem(documentKind, item, callback, removed);
    }
    STDMETHODIMP GetUserPreferenceDouble(LONG preference, double* value) override
    {
        return m_host->GetUserPreferenceDouble(preference, value);
    }
    STDMETHODIMP SetUserPreferenceDouble(LONG preference, double value) override
    {
        return m_host->SetUserPreferenceDouble(preference, value);
    }
    STDMETHODIMP LoadAddinModule(BSTR path, LONG* status) override
    {
        return m_host->LoadAddinModule(path, status);
    }
    STDMETHODIMP GetAddinObject(BSTR classId, IDispatch** addin) override
    {
        return m_host->GetAddinObject(classId, addin);
    }
    STDMETHODIMP CreateTaskpaneView(BSTR bitmap, BSTR tooltip, IVoTaskpaneView** view) override
    {
        return m_host->CreateTaskpaneView(bitmap, tooltip, view);
    }
    STDMETHODIMP ShowPopupNote(LONG x, LONG y, LONG placement, BSTR title, BSTR message,
                               BSTR footnote) override
    {
        return m_host->ShowPopupNote(x, y, placement, title, message, footnote);
    }
    STDMETHODIMP RemovePopupNote() override { return m_host->RemovePopupNote(); }

    // Lets a test check that the code under test released the host: the value is 1 again when
    // every reference taken has been given back.
    ULONG References() const { return m_refs; }

protected:
    // Open to derived classes, so that an override can call the real host and then alter its
    // answer.
    CComPtr<IVortell> m_host;

private:
    // Starts at 1 for the test that owns the object, so balanced use by others does not bring it
    // to zero.
    ULONG m_refs = 1;
};
} // namespace qelvane::test
