// SAFEARRAY: memory is [element type, 8 bytes][descriptor with cDims bounds];
// the elements lie in a block of their own.
#include <oleauto.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace
{
// Eight bytes, more than the type needs, keep the descriptor behind it aligned for its pointer.
constexpr std::size_t kHeaderSize = 8;

// Returns 0 for a type that arrays cannot hold; SafeArrayCreate relies on this to refuse it.
ULONG ElementSize(VARTYPE type)
{
    switch (type)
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
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_DATE:
        return 8;
    case VT_BSTR:
        return sizeof(BSTR);
    case VT_UNKNOWN:
    case VT_DISPATCH:
        return sizeof(IUnknown*);
    case VT_VARIANT:
        return sizeof(VARIANT);
    default:
        return 0;
    }
}

USHORT FeaturesOf(VARTYPE type)
{
    switch (type)
    {
    case VT_BSTR:
        return FADF_HAVEVARTYPE | FADF_BSTR;
    case VT_UNKNOWN:
        return FADF_HAVEVARTYPE | FADF_UNKNOWN;
    case VT_DISPATCH:
        return FADF_HAVEVARTYPE | FADF_DISPATCH;
    case VT_VARIANT:
        return FADF_HAVEVARTYPE | FADF_VARIANT;
    default:
        return FADF_HAVEVARTYPE;
    }
}

// The bounds as stored, rightmost dimension first. Reached through a pointer so
// that the declared size of one bound does not limit the index.
SAFEARRAYBOUND* BoundsOf(SAFEARRAY* array)
{
    return &array->rgsabound[0];
}

// Reads the type stored in front of the descriptor, so it works only for arrays made by
// AllocateDescriptor.
VARTYPE TypeOf(SAFEARRAY* array)
{
    VARTYPE type = VT_EMPTY;
    std::memcpy(&type, reinterpret_cast<unsigned char*>(array) - kHeaderSize, sizeof type);
    return type;
}

// The product of all bounds: 2 by 3 gives 6, and one empty dimension makes it 0.
std::size_t ElementCount(SAFEARRAY* array)
{
    std::size_t count = 1;
    for (USHORT d = 0; d < array->cDims; ++d)
        count *= BoundsOf(array)[d].cElements;
    return count;
}

// Makes a descriptor without elements. The zeroed memory leaves the lock count at 0 and pvData
// null; the caller fills in the bounds and allocates the data.
SAFEARRAY* AllocateDescriptor(VARTYPE type, UINT dimensions)
{
    // Counts from the offset of the bounds, since the structure already declares one. Two
    // dimensions in a 64-bit build take 8 + 24 + 2 * 8 = 48 bytes.
    const std::size_t size =
        kHeaderSize + offsetof(SAFEARRAY, rgsabound) + dimensions * sizeof(SAFEARRAYBOUND);
    auto* block = static_cast<unsigned char*>(std::calloc(1, size));
    if (block == nullptr)
        return nullptr;
    std::memcpy(block, &type, sizeof type);
    auto* array = reinterpret_cast<SAFEARRAY*>(block + kHeaderSize);
    array->cDims = static_cast<USHORT>(dimensions);
    array->fFeatures = FeaturesOf(type);
    array->cbElements = ElementSize(type);
    return array;
}

void FreeDescriptor(SAFEARRAY* array)
{
    // The allocation starts at the header, so that address, not the descriptor's, goes to free.
    std::free(reinterpret_cast<unsigned char*>(array) - kHeaderSize);
}

void* ElementAt(SAFEARRAY* array, std::size_t index)
{
    return static_cast<unsigned char*>(array->pvData) + index * array->cbElements;
}

// Releases what an element owns and leaves it empty, so clearing it again does no harm. Plain
// numbers own nothing.
void ClearElement(VARTYPE type, void* element)
{
    switch (type)
    {
    case VT_BSTR:
        SysFreeString(*static_cast<BSTR*>(element));
        *static_cast<BSTR*>(element) = nullptr;
        break;
    case VT_UNKNOWN:
    case VT_DISPATCH:
        if (auto* object = *static_cast<IUnknown**>(element))
            object->Release();
        *static_cast<IUnknown**>(element) = nullptr;
        break;
    case VT_VARIANT:
        VariantClear(static_cast<VARIANT*>(element));
        break;
    default:
        break;
    }
}

// Copies one element's value into empty storage of the element type; value is
// the element itself, or for texts and objects the pointer value.
HRESULT CopyElement(VARTYPE type, const void* value, void* target, ULONG size)
{
    switch (type)
    {
    case VT_BSTR:
    {
        const auto text = static_cast<BSTR>(const_cast<void*>(value));
        BSTR copy = nullptr;
        if (text != nullptr)
        {
            // Copies by stored length, so embedded null characters survive. A null text stays
            // null.
            copy = SysAllocStringLen(text, SysStringLen(text));
            if (copy == nullptr)
                return E_OUTOFMEMORY;
        }
        *static_cast<BSTR*>(target) = copy;
        return S_OK;
    }
    case VT_UNKNOWN:
    case VT_DISPATCH:
    {
        auto* object = static_cast<IUnknown*>(const_cast<void*>(value));
        if (object != nullptr)
            object->AddRef();
        *static_cast<IUnknown**>(target) = object;
        return S_OK;
    }
    case VT_VARIANT:
        // VariantCopy clears its target first, so raw storage must be a valid empty variant
        // beforehand.
        VariantInit(static_cast<VARIANT*>(target));
        return VariantCopy(static_cast<VARIANT*>(target), static_cast<const VARIANT*>(value));
    default:
        std::memcpy(target, value, size);
        return S_OK;
    }
}

// The position of an element, or DISP_E_BADINDEX.
HRESULT PositionOf(SAFEARRAY* array, const LONG* indexes, std::size_t& position)
{
    position = 0;
    std::size_t stride = 1;
    for (USHORT d = 0; d < array->cDims; ++d)
    {
        const SAFEARRAYBOUND& bound = BoundsOf(array)[d];
        // Computed in 64 bits, as the difference of two LONG values can overflow 32.
        const long long offset = static_cast<long long>(indexes[d]) - bound.lLbound;
        if (offset < 0 || offset >= static_cast<long long>(bound.cElements))
            return DISP_E_BADINDEX;
        position += static_cast<std::size_t>(offset) * stride;
        stride *= bound.cElements;
    }
    return S_OK;
}

void DestroyElements(SAFEARRAY* array)
{
    // The type and the count come from the descriptor, so this has to run before FreeDescriptor.
    const VARTYPE type = TypeOf(array);
    if (array->pvData == nullptr)
        return;
    const std::size_t count = ElementCount(array);
    for (std::size_t i = 0; i < count; ++i)
        ClearElement(type, ElementAt(array, i));
    std::free(array->pvData);
    array->pvData = nullptr;
}
} // namespace

extern "C" SAFEARRAY* SafeArrayCreate(VARTYPE type, UINT dimensions, SAFEARRAYBOUND* bounds)
{
    // cDims is a USHORT, hence the upper limit on dimensions.
    if (dimensions == 0 || bounds == nullptr || ElementSize(type) == 0 || dimensions > 0xFFFF)
        return nullptr;
    SAFEARRAY* array = AllocateDescriptor(type, dimensions);
    if (array == nullptr)
        return nullptr;
    // The caller lists the leftmost dimension first and storage is reversed: sizes {2, 3} are kept
    // as {3, 2}.
    for (UINT i = 0; i < dimensions; ++i)
        BoundsOf(array)[dimensions - 1 - i] = bounds[i];
    const std::size_t count = ElementCount(array);
    // An empty array still gets one element's space, because calloc may return null for zero
    // elements and that would look like a failure.
    array->pvData = std::calloc(count == 0 ? 1 : count, array->cbElements);
    if (array->pvData == nullptr)
    {
        FreeDescriptor(array);
        return nullptr;
    }
    if (type == VT_VARIANT)
        for (std::size_t i = 0; i < count; ++i)
            VariantInit(static_cast<VARIANT*>(ElementAt(array, i)));
    return array;
}

extern "C" SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lowerBound, ULONG elements)
{
    SAFEARRAYBOUND bound{elements, lowerBound};
    return SafeArrayCreate(type, 1, &bound);
}

// Null counts as success. A locked array is refused untouched, as someone may still hold its data
// pointer.
extern "C" HRESULT SafeArrayDestroy(SAFEARRAY* array)
{
    if (array == nullptr)
        return S_OK;
    if (array->cLocks > 0)
        return DISP_E_ARRAYISLOCKED;
    DestroyElements(array);
    FreeDescriptor(array);
    return S_OK;
}

// Makes a deep copy: texts are duplicated, objects gain a reference, variants are copied. The copy
// starts unlocked even if the source is locked.
extern "C" HRESULT SafeArrayCopy(SAFEARRAY* source, SAFEARRAY** copy)
{
    if (copy == nullptr)
        return E_INVALIDARG;
    *copy = nullptr;
    if (source == nullptr)
        return S_OK;
    const VARTYPE type = TypeOf(source);
    SAFEARRAY* made = AllocateDescriptor(type, source->cDims);
    if (made == nullptr)
        return E_OUTOFMEMORY;
    // Both sides use the stored order, so nothing is reversed here.
    for (USHORT d = 0; d < source->cDims; ++d)
        BoundsOf(made)[d] = BoundsOf(source)[d];
    const std::size_t count = ElementCount(source);
    // Zeroed memory is a valid empty element for each type, which the cleanup below depends on.
    made->pvData = std::calloc(count == 0 ? 1 : count, made->cbElements);
    if (made->pvData == nullptr)
    {
        FreeDescriptor(made);
        return E_OUTOFMEMORY;
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        const void* value = ElementAt(source, i);
        // CopyElement expects the pointer value for these types, not the address of the slot
        // holding it.
        if (type == VT_BSTR || type == VT_UNKNOWN || type == VT_DISPATCH)
            value = *static_cast<void* const*>(value);
        if (const HRESULT hr = CopyElement(type, value, ElementAt(made, i), made->cbElements);
            FAILED(hr))
        {
            // Destroys the whole array: elements copied so far are released, and the rest are
            // still zero and clear harmlessly.
            SafeArrayDestroy(made);
            return hr;
        }
    }
    *copy = made;
    return S_OK;
}

extern "C" UINT SafeArrayGetDim(SAFEARRAY* array)
{
    return array != nullptr ? array->cDims : 0;
}

extern "C" UINT SafeArrayGetElemsize(SAFEARRAY* array)
{
    return array != nullptr ? array->cbElements : 0;
}

extern "C" HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* type)
{
    if (array == nullptr || type == nullptr)
        return E_INVALIDARG;
    *type = TypeOf(array);
    return S_OK;
}

// Dimensions count from 1 at the left, so dimension 1 is the last stored bound, at cDims - 1.
extern "C" HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dimension, LONG* bound)
{
    if (array == nullptr || bound == nullptr)
        return E_INVALIDARG;
    if (dimension < 1 || dimension > array->cDims)
        return DISP_E_BADINDEX;
    *bound = BoundsOf(array)[array->cDims - dimension].lLbound;
    return S_OK;
}

extern "C" HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dimension, LONG* bound)
{
    if (array == nullptr || bound == nullptr)
        return E_INVALIDARG;
    if (dimension < 1 || dimension > array->cDims)
        return DISP_E_BADINDEX;
    const SAFEARRAYBOUND& stored = BoundsOf(array)[array->cDims - dimension];
    *bound = static_cast<LONG>(stored.lLbound + static_cast<long long>(stored.cElements) - 1);
    return S_OK;
}

// Locks nest: each needs its own unlock before SafeArrayDestroy accepts the array.
extern "C" HRESULT SafeArrayLock(SAFEARRAY* array)
{
    if (array == nullptr)
        return E_INVALIDARG;
    ++array->cLocks;
    return S_OK;
}

extern "C" HRESULT SafeArrayUnlock(SAFEARRAY* array)
{
    if (array == nullptr)
        return E_INVALIDARG;
    if (array->cLocks == 0)
        return E_UNEXPECTED;
    --array->cLocks;
    return S_OK;
}

// Gives direct access to the elements and holds a lock until SafeArrayUnaccessData, so the pointer
// cannot be freed by SafeArrayDestroy meanwhile.
extern "C" HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data)
{
    if (array == nullptr || data == nullptr)
        return E_INVALIDARG;
    SafeArrayLock(array);
    *data = array->pvData;
    return S_OK;
}

extern "C" HRESULT SafeArrayUnaccessData(SAFEARRAY* array)
{
    return SafeArrayUnlock(array);
}

// The caller receives a copy of its own and must free the text, release the object or clear the
// variant. Whatever value held before is overwritten without being released.
extern "C" HRESULT SafeArrayGetElement(SAFEARRAY* array, LONG* indexes, void* value)
{
    if (array == nullptr || indexes == nullptr || value == nullptr)
        return E_INVALIDARG;
    std::size_t position = 0;
    if (const HRESULT hr = PositionOf(array, indexes, position); FAILED(hr))
        return hr;
    const VARTYPE type = TypeOf(array);
    const void* element = ElementAt(array, position);
    if (type == VT_BSTR || type == VT_UNKNOWN || type == VT_DISPATCH)
        element = *static_cast<void* const*>(element);
    return CopyElement(type, element, value, array->cbElements);
}

// For texts and objects value is the pointer itself; for other types it points to the value. The
// array stores its own copy, so the caller keeps ownership of what it passed.
extern "C" HRESULT SafeArrayPutElement(SAFEARRAY* array, LONG* indexes, void* value)
{
    if (array == nullptr || indexes == nullptr)
        return E_INVALIDARG;
    std::size_t position = 0;
    if (const HRESULT hr = PositionOf(array, indexes, position); FAILED(hr))
        return hr;
    const VARTYPE type = TypeOf(array);
    // Null is a valid text or object and empties the element; other types need something to read
    // from.
    if (value == nullptr && type != VT_BSTR && type != VT_UNKNOWN && type != VT_DISPATCH)
        return E_INVALIDARG;
    // Copy first, so that putting an element's own value back is safe.
    alignas(VARIANT) unsigned char copy[sizeof(VARIANT)];
    if (const HRESULT hr = CopyElement(type, value, copy, array->cbElements); FAILED(hr))
        return hr;
    void* element = ElementAt(array, position);
    // The old value goes only after the copy succeeded, so a failed put leaves the element
    // unchanged.
    ClearElement(type, element);
    // Moves ownership into the array byte by byte; the local copy must therefore not be cleared.
    std::memcpy(element, copy, array->cbElements);
    return S_OK;
}
