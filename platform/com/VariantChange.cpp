// VariantChangeType: the coercions among the automation types.
#include <oleauto.h>

#include <cerrno>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <limits>
#include <locale.h>
#include <optional>
#include <string>

namespace
{
// A source value reduced to what the conversions need.
struct Value
{
    // Selects which field below holds the payload: whole for Boolean, Signed and Error, positive
    // for Unsigned, real for Real, text for Text, object for Object. Empty and Null carry none.
    enum Kind
    {
        Empty,
        Null,
        Boolean,
        Signed,
        Unsigned,
        Real,
        Text,
        Object,
        Error,
    };
    Kind kind = Empty;
    std::int64_t whole = 0;
    // Separate from whole because a VT_UI8 value above INT64_MAX does not fit a signed 64-bit
    // field.
    std::uint64_t positive = 0;
    double real = 0.0;
    std::wstring text;
    // No reference is added, so a Value must not outlive the VARIANT it was reduced from.
    IUnknown* object = nullptr; // borrowed from the source
    bool isDispatch = false;
};

// Creates the locale object on first use and keeps it, so a ScopedCLocale costs only a switch.
// Initialisation of a function-local static is thread-safe.
locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

// Switches the calling thread to the "C" locale and puts the earlier one back on every exit path.
// uselocale affects this thread only, so other threads keep their own decimal separator. The
// object must stay alive across the parsing or formatting call it is meant for.
class ScopedCLocale
{
public:
    ScopedCLocale() : m_previous(uselocale(CLocale())) {}
    ~ScopedCLocale() { uselocale(m_previous); }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t m_previous;
};

bool IsInteger(VARTYPE type)
{
    switch (type)
    {
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_INT:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UI8:
    case VT_UINT:
        return true;
    default:
        return false;
    }
}

// Folds the many VARIANT types into a few kinds, so each target needs one conversion per kind.
// Expects by-reference values to be resolved already. Types without a case, such as VT_CY, give
// nullopt, which Convert reports as DISP_E_BADVARTYPE.
std::optional<Value> Reduce(const VARIANT& source)
{
    Value value;
    switch (source.vt)
    {
    case VT_EMPTY:
        value.kind = Value::Empty;
        break;
    case VT_NULL:
        value.kind = Value::Null;
        break;
    case VT_BOOL:
        value.kind = Value::Boolean;
        // Any nonzero boolVal becomes -1, the numeric value of VARIANT_TRUE, so True converts to
        // -1 in VT_I4 and to -1.0 in VT_R8.
        value.whole = source.boolVal != 0 ? -1 : 0;
        break;
    case VT_I1:
        value.kind = Value::Signed;
        value.whole = source.cVal;
        break;
    case VT_I2:
        value.kind = Value::Signed;
        value.whole = source.iVal;
        break;
    case VT_I4:
    case VT_INT:
        value.kind = Value::Signed;
        value.whole = source.lVal;
        break;
    case VT_I8:
        value.kind = Value::Signed;
        value.whole = source.llVal;
        break;
    case VT_UI1:
        value.kind = Value::Unsigned;
        value.positive = source.bVal;
        break;
    case VT_UI2:
        value.kind = Value::Unsigned;
        value.positive = source.uiVal;
        break;
    case VT_UI4:
    case VT_UINT:
        value.kind = Value::Unsigned;
        value.positive = source.ulVal;
        break;
    case VT_UI8:
        value.kind = Value::Unsigned;
        value.positive = source.ullVal;
        break;
    case VT_R4:
        value.kind = Value::Real;
        value.real = source.fltVal;
        break;
    case VT_R8:
    // A date is stored as a double and converts like one. ToText has to look at the source type to
    // tell the two apart.
    case VT_DATE:
        value.kind = Value::Real;
        value.real = source.dblVal;
        break;
    case VT_BSTR:
        value.kind = Value::Text;
        // A null BSTR counts as an empty string. The length comes from the BSTR itself, so
        // embedded null characters are kept.
        if (source.bstrVal != nullptr)
            value.text.assign(source.bstrVal, SysStringLen(source.bstrVal));
        break;
    case VT_UNKNOWN:
    case VT_DISPATCH:
        value.kind = Value::Object;
        // IDispatch derives from IUnknown, so reading punkVal also serves VT_DISPATCH.
        value.object = source.punkVal;
        value.isDispatch = source.vt == VT_DISPATCH;
        break;
    case VT_ERROR:
        value.kind = Value::Error;
        value.whole = source.scode;
        break;
    default:
        return std::nullopt;
    }
    return value;
}

// Strips spaces and tabs only, from both ends. Text made of nothing else gives an empty string.
std::wstring Trimmed(const std::wstring& text)
{
    const auto first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos)
        return {};
    const auto last = text.find_last_not_of(L" \t");
    return text.substr(first, last - first + 1);
}

// The number the whole text spells, in the "C" locale.
std::optional<double> ParseNumber(const std::wstring& text)
{
    const std::wstring trimmed = Trimmed(text);
    // Blank text is no number, so converting it to a numeric type is a type mismatch and not zero.
    if (trimmed.empty())
        return std::nullopt;
    const ScopedCLocale locale;
    wchar_t* end = nullptr;
    errno = 0;
    const double number = std::wcstod(trimmed.c_str(), &end);
    // The end pointer must reach the last character: "12" passes, while "12abc" stops after two
    // characters and is refused, as is text with an embedded null. The infinity test refuses both
    // a spelled-out infinity and an overflow such as "1e999".
    if (end != trimmed.c_str() + trimmed.size() || std::isnan(number) || std::isinf(number))
        return std::nullopt;
    return number;
}

bool EqualsIgnoringCase(const std::wstring& text, const wchar_t* word)
{
    std::size_t i = 0;
    for (; i < text.size() && word[i] != 0; ++i)
        if (std::towlower(text[i]) != std::towlower(word[i]))
            return false;
    // Both strings must end together, so neither "tru" nor "trues" matches "true".
    return i == text.size() && word[i] == 0;
}

// The G format uses at most the given number of significant digits, drops trailing zeros and
// changes to an exponent for large or tiny values: with 15 digits, 0.5 gives "0.5" and 1e20 gives
// "1E+20".
std::wstring FormatReal(double number, int digits)
{
    const ScopedCLocale locale;
    wchar_t buffer[64];
    std::swprintf(buffer, std::size(buffer), L"%.*G", digits, number);
    return buffer;
}

// Rounds half to even, as the automation conversions do.
double RoundToInteger(double number)
{
    // nearbyint follows the current rounding mode, so the mode is set for this call and then
    // restored for the caller. 2.5 becomes 2 and 3.5 becomes 4.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(number);
    std::fesetround(previous);
    return rounded;
}

// The range of an integer type. The upper bound is unsigned so that one field can hold both
// INT8_MAX and UINT64_MAX; low matters only for signed types.
struct IntegerTarget
{
    bool isSigned;
    std::int64_t low;
    std::uint64_t high;
};

IntegerTarget LimitsOf(VARTYPE type)
{
    switch (type)
    {
    case VT_I1:
        return {true, INT8_MIN, INT8_MAX};
    case VT_I2:
        return {true, INT16_MIN, INT16_MAX};
    case VT_I4:
    case VT_INT:
        return {true, INT32_MIN, INT32_MAX};
    case VT_I8:
        return {true, INT64_MIN, INT64_MAX};
    case VT_UI1:
        return {false, 0, UINT8_MAX};
    case VT_UI2:
        return {false, 0, UINT16_MAX};
    case VT_UI4:
    case VT_UINT:
        return {false, 0, UINT32_MAX};
    // Callers pass only types that IsInteger accepts, which leaves VT_UI8 for this branch.
    default:
        return {false, 0, UINT64_MAX};
    }
}

// Signed types take whole and unsigned types take positive. No range is checked here: ToInteger
// must have compared the number with LimitsOf first, or the casts would cut it short.
void StoreInteger(VARIANT& out, VARTYPE type, std::int64_t whole, std::uint64_t positive)
{
    out.vt = type;
    switch (type)
    {
    case VT_I1:
        out.cVal = static_cast<CHAR>(whole);
        break;
    case VT_I2:
        out.iVal = static_cast<SHORT>(whole);
        break;
    case VT_I4:
    case VT_INT:
        out.lVal = static_cast<LONG>(whole);
        break;
    case VT_I8:
        out.llVal = whole;
        break;
    case VT_UI1:
        out.bVal = static_cast<BYTE>(positive);
        break;
    case VT_UI2:
        out.uiVal = static_cast<USHORT>(positive);
        break;
    case VT_UI4:
    case VT_UINT:
        out.ulVal = static_cast<ULONG>(positive);
        break;
    default:
        out.ullVal = positive;
        break;
    }
}

// A signed or an unsigned whole number into an integer type.
HRESULT ToInteger(bool negative, std::int64_t whole, std::uint64_t positive, VARTYPE type,
                  VARIANT& out)
{
    const IntegerTarget target = LimitsOf(type);
    // Exactly one of the two numbers counts: whole when negative is set, positive otherwise. A
    // negative number never fits an unsigned type, and -129 is below the VT_I1 limit of -128.
    if (negative)
    {
        if (!target.isSigned || whole < target.low)
            return DISP_E_OVERFLOW;
        StoreInteger(out, type, whole, 0);
        return S_OK;
    }
    if (positive > target.high)
        return DISP_E_OVERFLOW;
    // Both forms are passed because StoreInteger picks by type. Above INT64_MAX the signed form is
    // meaningless, but then only VT_UI8 can have passed the limit, and it reads positive.
    StoreInteger(out, type, static_cast<std::int64_t>(positive), positive);
    return S_OK;
}

HRESULT RealToInteger(double number, VARTYPE type, VARIANT& out)
{
    // NaN fails every comparison below and would reach a cast whose result is undefined.
    if (std::isnan(number))
        return DISP_E_OVERFLOW;
    // Rounding comes before the range check, so for VT_UI1 254.5 becomes 254 and fits, while 255.5
    // becomes 256 and overflows. -0.4 rounds to negative zero, which is not below zero and is
    // stored as 0.
    const double rounded = RoundToInteger(number);
    constexpr double twoTo63 = 9223372036854775808.0;
    constexpr double twoTo64 = 18446744073709551616.0;
    if (rounded < 0)
    {
        // -2^63 is itself a valid VT_I8 value and exact as a double, so only smaller numbers are
        // refused. The upper test uses >= because UINT64_MAX has no exact double and 2^64 is
        // already too large. Infinities fail one test or the other.
        if (rounded < -twoTo63)
            return DISP_E_OVERFLOW;
        return ToInteger(true, static_cast<std::int64_t>(rounded), 0, type, out);
    }
    if (rounded >= twoTo64)
        return DISP_E_OVERFLOW;
    return ToInteger(false, 0, static_cast<std::uint64_t>(rounded), type, out);
}

// Picks the route by kind: whole numbers go straight to the range check without passing through a
// double, while reals and numeric text are rounded first. Empty counts as zero; errors and objects
// are a type mismatch.
HRESULT ToInteger(const Value& value, VARTYPE type, VARIANT& out)
{
    switch (value.kind)
    {
    case Value::Empty:
        return ToInteger(false, 0, 0, type, out);
    case Value::Boolean:
    case Value::Signed:
        return value.whole < 0
                   ? ToInteger(true, value.whole, 0, type, out)
                   : ToInteger(false, 0, static_cast<std::uint64_t>(value.whole), type, out);
    case Value::Unsigned:
        return ToInteger(false, 0, value.positive, type, out);
    case Value::Real:
        return RealToInteger(value.real, type, out);
    case Value::Text:
        if (const auto number = ParseNumber(value.text))
            return RealToInteger(*number, type, out);
        return DISP_E_TYPEMISMATCH;
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

// Gives nullopt for kinds without a numeric value and for text that is not a number. Whole numbers
// beyond 2^53 may round to the nearest double.
std::optional<double> RealOf(const Value& value)
{
    switch (value.kind)
    {
    case Value::Empty:
        return 0.0;
    case Value::Boolean:
    case Value::Signed:
        return static_cast<double>(value.whole);
    case Value::Unsigned:
        return static_cast<double>(value.positive);
    case Value::Real:
        return value.real;
    case Value::Text:
        return ParseNumber(value.text);
    default:
        return std::nullopt;
    }
}

HRESULT ToReal(const Value& value, VARTYPE type, VARIANT& out)
{
    const std::optional<double> number = RealOf(value);
    if (!number)
        return DISP_E_TYPEMISMATCH;
    out.vt = type;
    if (type == VT_R4)
    {
        // Only finite numbers can overflow a FLOAT: 1e39 is refused, whereas an infinity or NaN is
        // passed on as it is.
        if (std::isfinite(*number) && std::fabs(*number) > FLT_MAX)
            return DISP_E_OVERFLOW;
        out.fltVal = static_cast<FLOAT>(*number);
    }
    else
        out.dblVal = *number;
    return S_OK;
}

HRESULT ToBoolean(const Value& value, VARIANT& out)
{
    bool truth = false;
    switch (value.kind)
    {
    case Value::Empty:
        break;
    case Value::Boolean:
    case Value::Signed:
        truth = value.whole != 0;
        break;
    case Value::Unsigned:
        truth = value.positive != 0;
        break;
    case Value::Real:
        truth = value.real != 0.0;
        break;
    case Value::Text:
    {
        const std::wstring trimmed = Trimmed(value.text);
        // The words are tried before the number, so " TRUE " is true, "0.0" is false and "2" is
        // true. Text that is neither, blank text included, is a type mismatch.
        if (EqualsIgnoringCase(trimmed, L"true"))
            truth = true;
        else if (EqualsIgnoringCase(trimmed, L"false"))
            truth = false;
        else if (const auto number = ParseNumber(trimmed))
            truth = *number != 0.0;
        else
            return DISP_E_TYPEMISMATCH;
        break;
    }
    default:
        return DISP_E_TYPEMISMATCH;
    }
    out.vt = VT_BOOL;
    out.boolVal = truth ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

// Needs the original VARTYPE next to the value, since Reduce folds VT_R4, VT_R8 and VT_DATE into
// one kind.
HRESULT ToText(const Value& value, VARTYPE sourceType, USHORT flags, VARIANT& out)
{
    std::wstring text;
    switch (value.kind)
    {
    case Value::Empty:
        break;
    case Value::Boolean:
        // Without VARIANT_ALPHABOOL a boolean is written as its number, "-1" or "0".
        if ((flags & VARIANT_ALPHABOOL) != 0)
            text = value.whole != 0 ? L"True" : L"False";
        else
            text = std::to_wstring(value.whole);
        break;
    case Value::Signed:
        text = std::to_wstring(value.whole);
        break;
    case Value::Unsigned:
        text = std::to_wstring(value.positive);
        break;
    case Value::Real:
        // Dates have no text form here.
        if (sourceType == VT_DATE)
            return DISP_E_TYPEMISMATCH;
        // A FLOAT carries about seven significant digits. 0.1 held in a FLOAT would show as
        // 0.100000001490116 with fifteen digits, but gives "0.1" with seven.
        text = FormatReal(value.real, sourceType == VT_R4 ? 7 : 15);
        break;
    case Value::Text:
        text = value.text;
        break;
    default:
        return DISP_E_TYPEMISMATCH;
    }
    out.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (out.bstrVal == nullptr)
        return E_OUTOFMEMORY;
    // The type is set only once the string exists, so after a failed allocation out is still
    // VT_EMPTY and can be cleared.
    out.vt = VT_BSTR;
    return S_OK;
}

HRESULT ToObject(const Value& value, VARTYPE type, VARIANT& out)
{
    // Empty and a null object both become a null pointer of the requested type, with nothing to
    // query.
    if (value.kind == Value::Empty || (value.kind == Value::Object && value.object == nullptr))
    {
        out.vt = type;
        out.punkVal = nullptr;
        return S_OK;
    }
    if (value.kind != Value::Object)
        return DISP_E_TYPEMISMATCH;
    void* queried = nullptr;
    // QueryInterface returns a reference of its own, which passes to out and is released when that
    // VARIANT is cleared.
    if (FAILED(value.object->QueryInterface(
            type == VT_DISPATCH ? __uuidof(IDispatch) : __uuidof(IUnknown), &queried)))
        return DISP_E_TYPEMISMATCH;
    out.vt = type;
    if (type == VT_DISPATCH)
        out.pdispVal = static_cast<IDispatch*>(queried);
    else
        out.punkVal = static_cast<IUnknown*>(queried);
    return S_OK;
}

// Declared early because Convert and ValueOfObject call each other.
HRESULT Convert(const VARIANT& source, USHORT flags, VARTYPE type, VARIANT& out);

// An object stands for the value of its DISPID_VALUE property.
HRESULT ValueOfObject(const Value& value, USHORT flags, VARTYPE type, VARIANT& out)
{
    if ((flags & VARIANT_NOVALUEPROP) != 0 || value.object == nullptr)
        return DISP_E_TYPEMISMATCH;
    IDispatch* dispatch = nullptr;
    if (FAILED(
            value.object->QueryInterface(__uuidof(IDispatch), reinterpret_cast<void**>(&dispatch))))
        return DISP_E_TYPEMISMATCH;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT property;
    VariantInit(&property);
    const HRESULT hr = dispatch->Invoke(DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT,
                                        DISPATCH_PROPERTYGET, &none, &property, nullptr, nullptr);
    // The property value holds its own resources, so the interface can be released before the
    // result is examined.
    dispatch->Release();
    // A property that is itself an object is refused, which keeps the recursion through Convert to
    // a single level and stops objects that return themselves from looping.
    if (FAILED(hr) || property.vt == VT_UNKNOWN || property.vt == VT_DISPATCH)
    {
        VariantClear(&property);
        return DISP_E_TYPEMISMATCH;
    }
    const HRESULT converted = Convert(property, flags, type, out);
    // out received a converted or copied value of its own, so the property is freed whether or not
    // the conversion succeeded.
    VariantClear(&property);
    return converted;
}

bool IsValidTarget(VARTYPE type)
{
    if ((type & VT_BYREF) != 0)
        return false;
    // Any array type is accepted here without a look at its element type. Convert then allows only
    // a copy of the identical type and answers the rest with DISP_E_TYPEMISMATCH, not
    // DISP_E_BADVARTYPE.
    if ((type & VT_ARRAY) != 0)
        return true;
    switch (type)
    {
    case VT_EMPTY:
    case VT_NULL:
    case VT_BOOL:
    case VT_R4:
    case VT_R8:
    case VT_DATE:
    case VT_BSTR:
    case VT_UNKNOWN:
    case VT_DISPATCH:
    case VT_ERROR:
        return true;
    default:
        return IsInteger(type);
    }
}

// source holds a value, never a reference.
HRESULT Convert(const VARIANT& source, USHORT flags, VARTYPE type, VARIANT& out)
{
    // Comes first because it is the only way through for arrays, VT_NULL to VT_NULL and VT_ERROR
    // to VT_ERROR, all of which fail further down.
    if (source.vt == type)
        return VariantCopy(&out, &source);
    if ((type & VT_ARRAY) != 0 || (source.vt & VT_ARRAY) != 0)
        return DISP_E_TYPEMISMATCH;
    const std::optional<Value> value = Reduce(source);
    if (!value)
        return DISP_E_BADVARTYPE;
    if (value->kind == Value::Null)
        return DISP_E_TYPEMISMATCH;
    // Must precede the type switch: any target other than an interface pointer, even VT_EMPTY,
    // needs the object's default property instead of the object.
    if (value->kind == Value::Object && type != VT_UNKNOWN && type != VT_DISPATCH)
        return ValueOfObject(*value, flags, type, out);
    if (IsInteger(type))
        return ToInteger(*value, type, out);
    switch (type)
    {
    case VT_EMPTY:
        out.vt = VT_EMPTY;
        return S_OK;
    case VT_R4:
    case VT_R8:
    case VT_DATE:
        return ToReal(*value, type, out);
    case VT_BOOL:
        return ToBoolean(*value, out);
    case VT_BSTR:
        return ToText(*value, source.vt, flags, out);
    case VT_UNKNOWN:
    case VT_DISPATCH:
        return ToObject(*value, type, out);
    default:
        return DISP_E_TYPEMISMATCH;
    }
}
} // namespace

// Converts through two temporaries and touches destination only after success. A failed conversion
// therefore leaves it as it was, and source and destination may be the same VARIANT.
extern "C" HRESULT VariantChangeType(VARIANTARG* destination, const VARIANTARG* source,
                                     USHORT flags, VARTYPE type)
{
    if (destination == nullptr || source == nullptr)
        return E_INVALIDARG;
    if (!IsValidTarget(type))
        return DISP_E_BADVARTYPE;
    // A value of the type asked for is copied as it is; in place, it stays as it is.
    if (source->vt == type)
        return VariantCopy(destination, source);
    VARIANT value;
    VariantInit(&value);
    // Follows a VT_BYREF source to the value behind it and makes an owned copy, which is what
    // Convert requires.
    if (const HRESULT hr = VariantCopyInd(&value, source); FAILED(hr))
        return hr;
    VARIANT converted;
    VariantInit(&converted);
    const HRESULT hr = Convert(value, flags, type, converted);
    VariantClear(&value);
    if (FAILED(hr))
    {
        VariantClear(&converted);
        return hr;
    }
    // The old content is released only now, because destination may be the source. The assignment
    // that follows hands over ownership of any string or interface, so converted must not be
    // cleared afterwards.
    VariantClear(destination);
    *destination = converted;
    return S_OK;
}
