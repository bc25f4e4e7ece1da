/*
 * Calls an automation object through IDispatch. The Argument overloads wrap C++ values as
 * VARIANTs; InvokeWith sends them, frees the strings among them and converts the result. The
 * object holds one interface pointer, and m_bAutoRelease decides whether letting go of it also
 * releases it.
 */
#include <afxdisp.h>
#include <oleauto.h>

#include <algorithm>

COleDispatchDriver::~COleDispatchDriver()
{
    ReleaseDispatch();
}

// No reference is added: with autoRelease set, the caller's own reference passes to this object.
void COleDispatchDriver::AttachDispatch(IDispatch* dispatch, BOOL autoRelease)
{
    ReleaseDispatch();
    m_lpDispatch = dispatch;
    m_bAutoRelease = autoRelease;
}

IDispatch* COleDispatchDriver::DetachDispatch()
{
    IDispatch* dispatch = m_lpDispatch;
    m_lpDispatch = nullptr;
    return dispatch;
}

void COleDispatchDriver::ReleaseDispatch()
{
    // Detached first, so a call that comes back during Release finds no pointer to release again.
    IDispatch* dispatch = DetachDispatch();
    if (dispatch != nullptr && m_bAutoRelease)
        dispatch->Release();
}

VARIANT COleDispatchDriver::Argument(LONG value)
{
    VARIANT made;
    VariantInit(&made);
    made.vt = VT_I4;
    made.lVal = value;
    return made;
}

VARIANT COleDispatchDriver::Argument(LONGLONG value)
{
    VARIANT made;
    VariantInit(&made);
    made.vt = VT_I8;
    made.llVal = value;
    return made;
}

VARIANT COleDispatchDriver::Argument(LONG* value)
{
    VARIANT made;
    VariantInit(&made);
    made.vt = VT_I4 | VT_BYREF;
    made.plVal = value;
    return made;
}

VARIANT COleDispatchDriver::Argument(const wchar_t* text)
{
    VARIANT made;
    VariantInit(&made);
    made.vt = VT_BSTR;
    made.bstrVal = SysAllocString(text != nullptr ? text : L"");
    return made;
}

// Uses up values: the vector comes back reversed and with its strings cleared, even if nothing is
// attached.
HRESULT COleDispatchDriver::InvokeWith(DISPID id, WORD flags, VARTYPE vtRet, void* pvRet,
                                       std::vector<VARIANT>& values)
{
    HRESULT hr = E_POINTER;
    VARIANT result;
    VariantInit(&result);
    if (m_lpDispatch != nullptr)
    {
        // The arguments go last first.
        std::reverse(values.begin(), values.end());
        // Arguments a, b, c therefore travel as c, b, a.
        DISPPARAMS params{values.empty() ? nullptr : values.data(), nullptr,
                          static_cast<UINT>(values.size()), 0};
        UINT argError = 0;
        hr = m_lpDispatch->Invoke(id, IID_NULL, 0, flags, &params,
                                  vtRet != VT_EMPTY ? &result : nullptr, nullptr, &argError);
    }
    for (VARIANT& value : values)
        if (value.vt == VT_BSTR)
            VariantClear(&value);
    if (SUCCEEDED(hr) && vtRet != VT_EMPTY && pvRet != nullptr)
    {
        // A VT_I2 result of 5 requested as VT_I4 arrives as the LONG 5. pvRet must point to a LONG
        // for VT_I4 and to a LONGLONG for VT_I8.
        hr = VariantChangeType(&result, &result, 0, vtRet);
        if (SUCCEEDED(hr) && vtRet == VT_I4)
            *static_cast<LONG*>(pvRet) = result.lVal;
        else if (SUCCEEDED(hr) && vtRet == VT_I8)
            *static_cast<LONGLONG*>(pvRet) = result.llVal;
    }
    VariantClear(&result);
    return hr;
}
