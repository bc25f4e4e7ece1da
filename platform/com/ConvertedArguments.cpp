/*
 * Converts the arguments of a dispatch call to the types the callee declares, and carries changes
 * to by-reference arguments back to the caller. Convert builds one Argument per type through
 * ConvertOne, the callee then works on those values, and WriteBack stores converted results
 * through the caller's references. An Argument either owns its value, borrows a caller's reference
 * of the same type, or points into its own storage and remembers the caller's variant. The
 * caller's DISPPARAMS must therefore stay alive until WriteBack is done.
 */
#include <com/ConvertedArguments.h>

#include <cstring>

namespace com
{
namespace
{
// The address of the storage a by-reference variant of this base type points at.
void* StorageOf(VARIANT& variant, VARTYPE base)
{
    if (base == VT_VARIANT)
        return &variant;
    return &variant.llVal;
}

// The bytes a value of this base type takes in the variable a reference points at.
std::size_t SizeOfBase(VARTYPE base)
{
    // Tested before the switch because an array is held by pointer: VT_ARRAY with VT_I4 takes a
    // pointer's size, not 4 bytes.
    if ((base & VT_ARRAY) != 0)
        return sizeof(SAFEARRAY*);
    switch (base)
    {
    case VT_I1:
    case VT_UI1:
        return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
        return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
        return 4;
    default:
        return 8;
    }
}

// The value a by-reference variant refers to, as a by-value variant that
// borrows it (nothing is copied).
VARIANT Borrowed(const VARIANT& reference)
{
    const VARTYPE base = reference.vt & ~VT_BYREF;
    if (base == VT_VARIANT)
        return *reference.pvarVal;
    VARIANT value;
    VariantInit(&value);
    value.vt = base;
    // Copies just the variable's own width, since a 2-byte VT_BOOL variable may have nothing
    // readable behind it.
    std::memcpy(&value.llVal, reference.byref, SizeOfBase(base));
    return value;
}

// Replaces the value a by-reference variant refers to with value, an owned
// value of the reference's base type, freeing the old one; value is left empty.
void Store(VARIANT& reference, VARIANT& value)
{
    const VARTYPE base = reference.vt & ~VT_BYREF;
    if (base == VT_VARIANT)
    {
        VariantClear(reference.pvarVal);
        *reference.pvarVal = value;
    }
    else
    {
        // The borrowed view has the same bits as the caller's variable, so clearing it frees the
        // string or releases the interface held there before the bytes are overwritten.
        VARIANT old = Borrowed(reference);
        VariantClear(&old);
        std::memcpy(reference.byref, &value.llVal, SizeOfBase(base));
    }
    // Ownership has moved to the caller's variable; the VariantClear that follows in WriteBack
    // then finds nothing to free.
    VariantInit(&value);
}
} // namespace

ConvertedArguments::~ConvertedArguments()
{
    Clear();
}

void ConvertedArguments::Clear()
{
    for (Argument& argument : m_arguments)
    {
        if (argument.ownsValue)
            VariantClear(&argument.value);
        VariantClear(&argument.storage);
    }
    m_arguments.clear();
}

HRESULT ConvertedArguments::Convert(const DISPPARAMS* params, std::span<const VARTYPE> types,
                                    bool propertyPut, UINT* argError)
{
    Clear();
    const UINT given = params != nullptr ? params->cArgs : 0;
    const UINT named = params != nullptr ? params->cNamedArgs : 0;
    if (propertyPut)
    {
        // A property put passes the new value as its single named argument. It is counted in cArgs
        // too, so types must include its type, as the last one.
        if (named != 1 || params->rgdispidNamedArgs == nullptr ||
            params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            return DISP_E_PARAMNOTFOUND;
    }
    else if (named != 0)
        return DISP_E_NONAMEDARGS;
    if (given != types.size())
        return DISP_E_BADPARAMCOUNT;

    // Storage that by-reference arguments point into must not move.
    m_arguments.reserve(types.size());
    for (std::size_t i = 0; i < types.size(); ++i)
    {
        m_arguments.push_back(Argument{});
        Argument& argument = m_arguments.back();
        VariantInit(&argument.value);
        VariantInit(&argument.storage);
        argument.caller = nullptr;
        argument.ownsValue = false;
        // rgvarg is in reverse order: with three arguments, parameter 0 reads rgvarg[2] and
        // parameter 2 reads rgvarg[0]. The same index is reported in argError.
        const UINT index = given - 1 - static_cast<UINT>(i);
        if (const HRESULT hr = ConvertOne(params->rgvarg[index], types[i], argument); FAILED(hr))
        {
            if (argError != nullptr)
                *argError = index;
            Clear();
            return hr;
        }
    }
    return S_OK;
}

HRESULT ConvertedArguments::ConvertOne(VARIANT& given, VARTYPE type, Argument& argument)
{
    if ((type & VT_BYREF) == 0)
    {
        argument.ownsValue = true;
        if (type == VT_VARIANT)
            return VariantCopy(&argument.value, &given);
        return VariantChangeType(&argument.value, &given, 0, type);
    }
    if ((given.vt & VT_BYREF) == 0 || given.byref == nullptr)
        return DISP_E_TYPEMISMATCH;
    // With equal types the callee writes straight into the caller's variable; caller stays null
    // and WriteBack skips the argument.
    if (given.vt == type)
    {
        argument.value = given;
        return S_OK;
    }
    const VARTYPE base = type & ~VT_BYREF;
    // For a VT_I4 reference wanted and a VT_I2 reference holding 5 given, storage becomes a VT_I4
    // of 5 and value points at it. WriteBack later converts back to VT_I2.
    const VARIANT current = Borrowed(given);
    if (base == VT_VARIANT)
    {
        if (const HRESULT hr = VariantCopy(&argument.storage, &current); FAILED(hr))
            return hr;
    }
    else if (const HRESULT hr = VariantChangeType(&argument.storage, &current, 0, base); FAILED(hr))
        return hr;
    argument.value.vt = type;
    argument.value.byref = StorageOf(argument.storage, base);
    argument.caller = &given;
    return S_OK;
}

HRESULT ConvertedArguments::WriteBack()
{
    HRESULT result = S_OK;
    for (Argument& argument : m_arguments)
    {
        if (argument.caller == nullptr)
            continue;
        VARIANT back;
        VariantInit(&back);
        const VARTYPE callerBase = argument.caller->vt & ~VT_BYREF;
        HRESULT hr = callerBase == VT_VARIANT
                         ? VariantCopy(&back, &argument.storage)
                         : VariantChangeType(&back, &argument.storage, 0, callerBase);
        // One failure does not stop the rest, and the first is the one returned. If a callee
        // leaves 70000 for a VT_I2 variable, the conversion fails and that variable keeps its old
        // value.
        if (SUCCEEDED(hr))
            Store(*argument.caller, back);
        else if (SUCCEEDED(result))
            result = hr;
        VariantClear(&back);
    }
    return result;
}
} // namespace com
