// Calls an automation object's members through its IDispatch by dispatch identifier.
// Arguments go first argument first, each typed by its C++ type: LONG as VT_I4, LONGLONG as
// VT_I8, LONG* as VT_I4 by reference, LPCWSTR as VT_BSTR. The result, when vtRet is not
// VT_EMPTY, is coerced to vtRet and written to pvRet (a LONG for VT_I4).
#pragma once

#include <oaidl.h>

#include <vector>

class COleDispatchDriver
{
public:
    COleDispatchDriver() = default;
    // Takes over one reference on the object.
    explicit COleDispatchDriver(IDispatch* dispatch) : m_lpDispatch(dispatch) {}
    COleDispatchDriver(const COleDispatchDriver&) = delete;
    COleDispatchDriver& operator=(const COleDispatchDriver&) = delete;
    virtual ~COleDispatchDriver();

    // Holds the object; autoRelease: release it on ReleaseDispatch and destruction.
    void AttachDispatch(IDispatch* dispatch, BOOL autoRelease = TRUE);
    IDispatch* DetachDispatch();
    void ReleaseDispatch();

    // The call's HRESULT: the object's, or the coercion's of the result.
    template <class... Arguments>
    HRESULT InvokeHelper(DISPID id, WORD flags, VARTYPE vtRet, void* pvRet,
                         const Arguments&... arguments)
    {
        std::vector<VARIANT> values;
        (values.push_back(Argument(arguments)), ...);
        return InvokeWith(id, flags, vtRet, pvRet, values);
    }

    IDispatch* m_lpDispatch = nullptr;
    BOOL m_bAutoRelease = TRUE;

private:
    static VARIANT Argument(LONG value);
    static VARIANT Argument(LONGLONG value);
    static VARIANT Argument(LONG* value);
    // A BSTR copy of the text that InvokeWith frees.
    static VARIANT Argument(const wchar_t* text);

    HRESULT InvokeWith(DISPID id, WORD flags, VARTYPE vtRet, void* pvRet,
                       std::vector<VARIANT>& values);
};
