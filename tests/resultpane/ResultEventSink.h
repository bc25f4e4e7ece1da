// A sink of the result pane control's events that hears them as the add-in does,
// through IDispatch::Invoke, and records each with the types and values of its
// arguments. By-reference flags are read before the sink answers them.
#pragma once

#include <QuorelleLib.h>

#include <ocidl.h>
#include <oleauto.h>

#include <functional>
#include <vector>

namespace qelvane::test
{
struct HeardEvent
{
    DISPID id = 0;
    // First argument first.
    std::vector<VARTYPE> types;
    // I4, I8 and BOOL values; a by-reference BOOL's value as the sink found it.
    std::vector<LONGLONG> values;
    bool operator==(const HeardEvent&) const = default;
};

class ResultEventSink final : public IDispatch
{
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        if (iid != __uuidof(IUnknown) && iid != __uuidof(IDispatch) &&
            iid != DIID__DQELResultEvents)
            return E_NOINTERFACE;
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }
    // The sink lives on the test's stack: the count only tells who holds it.
    STDMETHODIMP_(ULONG) Release() override { return --m_references; }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        return DISP_E_UNKNOWNNAME;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                        UINT*) override
    {
        HeardEvent heard{id, {}, {}};
        std::vector<VARIANT_BOOL*> flags;
        for (UINT i = params->cArgs; i-- > 0;)
        {
            VARIANT& argument = params->rgvarg[i];
            heard.types.push_back(argument.vt);
            switch (argument.vt)
            {
            case VT_I4:
                heard.values.push_back(argument.lVal);
                break;
            case VT_I8:
                heard.values.push_back(argument.llVal);
                break;
            case VT_BOOL:
                heard.values.push_back(argument.boolVal);
                break;
            case VT_BOOL | VT_BYREF:
                heard.values.push_back(*argument.pboolVal);
                flags.push_back(argument.pboolVal);
                break;
            default:
                heard.values.push_back(0);
                break;
            }
        }
        m_heard.push_back(heard);
        for (std::size_t i = 0; i < flags.size() && i < m_flagAnswers.size(); ++i)
            *flags[i] = m_flagAnswers[i];
        if (m_action)
            m_action(id);
        return S_OK;
    }

    // Connects to the control's events; false when the control refuses.
    bool advise(IUnknown* control)
    {
        IConnectionPointContainer* container = nullptr;
        if (FAILED(control->QueryInterface(__uuidof(IConnectionPointContainer),
                                           reinterpret_cast<void**>(&container))))
            return false;
        const HRESULT found = container->FindConnectionPoint(DIID__DQELResultEvents, &m_point);
        container->Release();
        return SUCCEEDED(found) && SUCCEEDED(m_point->Advise(this, &m_cookie));
    }
    void unadvise()
    {
        if (m_point == nullptr)
            return;
        m_point->Unadvise(m_cookie);
        m_point->Release();
        m_point = nullptr;
    }

    std::vector<HeardEvent> m_heard;
    // Written into the by-reference flags of an event, first flag first.
    std::vector<VARIANT_BOOL> m_flagAnswers;
    // Runs inside every event, after it is recorded.
    std::function<void(DISPID)> m_action;
    ULONG m_references = 0;

private:
    IConnectionPoint* m_point = nullptr;
    DWORD m_cookie = 0;
};
} // namespace qelvane::test
