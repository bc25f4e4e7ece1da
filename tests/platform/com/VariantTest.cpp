/*
 * Checks VARIANT conversion, copying and clearing. A table of coercions runs through one
 * parameterised test that compares type and value, or on failure makes sure the destination is
 * unchanged. Separate tests cover what a table row cannot show: reading through references,
 * converting a variant into itself, and ownership. For the latter a small IDispatch object on the
 * stack counts its references, so each variant that holds it can be accounted for.
 */
#include <atlbase.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <ostream>
#include <string>

namespace
{
// An object that counts its references and answers DISPID_VALUE with a value.
class ValueObject : public IDispatch
{
public:
    // The parameter is a plain VARIANT that still shares the text of the caller's argument;
    // m_value makes its own copy while that argument is alive.
    explicit ValueObject(VARIANT value) : m_value(value) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (iid != __uuidof(IUnknown) && iid != __uuidof(IDispatch))
        {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IDispatch*>(this);
        // The pointer handed out counts as a reference of the caller's.
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs; }
    // Never deletes the object: it lives on the stack of a test, which reads the count after the
    // last release.
    STDMETHODIMP_(ULONG) Release() override { return --refs; }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result,
                        EXCEPINFO*, UINT*) override
    {
        // Tests the flag as a bit, so a request that combines a property read with a method call
        // is answered too.
        if (id != DISPID_VALUE || (flags & DISPATCH_PROPERTYGET) == 0)
            return DISP_E_MEMBERNOTFOUND;
        return VariantCopy(result, &m_value);
    }

    // Starts at 1 for the test's own variable, so a test in which nothing leaks ends at 1 again.
    ULONG refs = 1;

private:
    CComVariant m_value;
};

// Turns type and value into one comparable text: the LONG 42 becomes "3:42", as VT_I4 is 3, and a
// text is put in quotes. A value that has no text form gives just its type.
std::wstring Describe(const VARIANT& value)
{
    CComVariant text;
    // Texts are taken by their stored length, so an inner null would not cut them short.
    if (value.vt == VT_BSTR)
        return L"\"" + std::wstring(value.bstrVal, SysStringLen(value.bstrVal)) + L"\"";
    // Uses the conversion under test itself, so a comparison of two descriptions depends on it.
    if (FAILED(text.ChangeType(VT_BSTR, &value)))
        return L"type " + std::to_wstring(value.vt);
    return std::to_wstring(value.vt) + L":" + std::wstring(text.bstrVal);
}

// One row of the table. On failure the result is not looked at, which is why those rows leave it
// empty.
struct Coercion
{
    const char* name;
    CComVariant source;
    VARTYPE target;
    HRESULT expected;
    CComVariant result; // the converted value on success
    USHORT flags = 0;
};

// Has to be in the namespace of Coercion for GoogleTest to find it when it prints a parameter.
void PrintTo(const Coercion& coercion, std::ostream* out)
{
    *out << coercion.name;
}

class CoercionTest : public testing::TestWithParam<Coercion>
{
};

TEST_P(CoercionTest, ConvertsAsAutomationDoes)
{
    const Coercion& coercion = GetParam();
    // Starts with a text, so a failing conversion that cleared or overwrote its destination would
    // be noticed.
    CComVariant converted(L"untouched");
    const HRESULT hr =
        VariantChangeType(&converted, &coercion.source, coercion.flags, coercion.target);
    ASSERT_EQ(coercion.expected, hr) << Describe(coercion.source);
    if (FAILED(hr))
    {
        EXPECT_EQ(L"\"untouched\"", Describe(converted)) << "a failure leaves the destination";
        return;
    }
    // The type is checked first, since the members read afterwards are valid only for that type.
    ASSERT_EQ(coercion.target, converted.vt);
    EXPECT_EQ(Describe(coercion.result), Describe(converted));
    // Doubles are also compared directly, because the descriptions are themselves made by a
    // conversion.
    if (coercion.target == VT_R8)
    {
        EXPECT_EQ(coercion.result.dblVal, converted.dblVal);
    }
}

// Makes a variant of a type that the other rows do not reach through a constructor, such as
// VT_UI8.
CComVariant Typed(LONGLONG value, VARTYPE type)
{
    CComVariant made;
    made.vt = type;
    // Copies the bits unchanged, so -1 as VT_UI8 becomes 18446744073709551615, which VT_I8 cannot
    // hold. A double needs the value and not the bits, so it is set again below.
    std::memcpy(&made.llVal, &value, sizeof value);
    if (type == VT_R8)
        made.dblVal = static_cast<double>(value);
    return made;
}

CComVariant Real(double value)
{
    return CComVariant(value);
}

// The rows come in groups: 40000 exceeds the 32767 of VT_I2, and -2147483648 is just within VT_I4.
// Halves go to the even neighbour, 2.5 to 2 but 3.5 to 4. True is -1 as a number and as text,
// unless VARIANT_ALPHABOOL asks for words. Text may have spaces around a number, but a decimal
// comma is refused. The names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Coercions, CoercionTest,
    testing::Values(
        Coercion{"I4ToI8", CComVariant(LONG{-7}), VT_I8, S_OK, CComVariant(LONGLONG{-7})},
        Coercion{"I8ToI4Overflows", CComVariant(LONGLONG{1} << 40), VT_I4, DISP_E_OVERFLOW, {}},
        Coercion{"I8ToI4Fits", CComVariant(LONGLONG{-2147483648LL}), VT_I4, S_OK,
                 CComVariant(LONG{std::numeric_limits<LONG>::min()})},
        Coercion{"I4ToI2Overflows", CComVariant(LONG{40000}), VT_I2, DISP_E_OVERFLOW, {}},
        Coercion{"I2ToI4", CComVariant(SHORT{-3}), VT_I4, S_OK, CComVariant(LONG{-3})},
        Coercion{"TrueToI4IsMinusOne", CComVariant(true), VT_I4, S_OK, CComVariant(LONG{-1})},
        Coercion{"FalseToI2IsZero", CComVariant(false), VT_I2, S_OK, CComVariant(SHORT{0})},
        Coercion{"NonZeroI4ToBoolIsTrue", CComVariant(LONG{5}), VT_BOOL, S_OK, CComVariant(true)},
        Coercion{"ZeroI2ToBoolIsFalse", CComVariant(SHORT{0}), VT_BOOL, S_OK, CComVariant(false)},
        Coercion{"NegativeToUnsignedOverflows", CComVariant(LONG{-1}), VT_UI1, DISP_E_OVERFLOW, {}},
        Coercion{"RealRoundsHalfToEvenDown", Real(2.5), VT_I4, S_OK, CComVariant(LONG{2})},
        Coercion{"RealRoundsHalfToEvenUp", Real(3.5), VT_I4, S_OK, CComVariant(LONG{4})},
        Coercion{"NegativeRealRounds", Real(-2.5), VT_I4, S_OK, CComVariant(LONG{-2})},
        Coercion{"RealTooLargeForI4", Real(3e9), VT_I4, DISP_E_OVERFLOW, {}},
        Coercion{"RealToR4TooLarge", Real(1e300), VT_R4, DISP_E_OVERFLOW, {}},
        Coercion{"TextToI4", CComVariant(L" 42 "), VT_I4, S_OK, CComVariant(LONG{42})},
        Coercion{"TextToR8UsesPoint", CComVariant(L"2.75"), VT_R8, S_OK, Real(2.75)},
        Coercion{"TextWithCommaIsNoNumber", CComVariant(L"2,75"), VT_R8, DISP_E_TYPEMISMATCH, {}},
        Coercion{"WordsAreNoNumber", CComVariant(L"ten"), VT_I4, DISP_E_TYPEMISMATCH, {}},
        Coercion{"TrueTextInAnyCase", CComVariant(L"tRuE"), VT_BOOL, S_OK, CComVariant(true)},
        Coercion{"NumberTextToBool", CComVariant(L"0"), VT_BOOL, S_OK, CComVariant(false)},
        Coercion{"I4ToText", CComVariant(LONG{-12}), VT_BSTR, S_OK, CComVariant(L"-12")},
        Coercion{"RealToTextShortest", Real(0.1), VT_BSTR, S_OK, CComVariant(L"0.1")},
        Coercion{"BoolToTextIsNumber", CComVariant(true), VT_BSTR, S_OK, CComVariant(L"-1")},
        Coercion{"BoolToTextAlpha", CComVariant(false), VT_BSTR, S_OK, CComVariant(L"False"),
                 VARIANT_ALPHABOOL},
        Coercion{"EmptyToI4IsZero", CComVariant(), VT_I4, S_OK, CComVariant(LONG{0})},
        Coercion{"EmptyToTextIsEmpty", CComVariant(), VT_BSTR, S_OK, CComVariant(L"")},
        Coercion{
            "ErrorToI4Refused", CComVariant(LONG{5}, VT_ERROR), VT_I4, DISP_E_TYPEMISMATCH, {}},
        Coercion{
            "ToByReferenceIsNoType", CComVariant(LONG{1}), VT_I4 | VT_BYREF, DISP_E_BADVARTYPE, {}},
        Coercion{"ToVariantIsNoType", CComVariant(LONG{1}), VT_VARIANT, DISP_E_BADVARTYPE, {}},
        Coercion{"UI8ToI8Overflows", Typed(-1, VT_UI8), VT_I8, DISP_E_OVERFLOW, {}}),
    [](const testing::TestParamInfo<Coercion>& info) { return std::string(info.param.name); });

// Null differs from empty, which the table converts to 0 and to an empty text.
TEST(VariantTest, NullConvertsOnlyToNull)
{
    VARIANT null;
    VariantInit(&null);
    null.vt = VT_NULL;
    CComVariant converted;
    EXPECT_EQ(DISP_E_TYPEMISMATCH, VariantChangeType(&converted, &null, 0, VT_I4));
    EXPECT_EQ(S_OK, VariantChangeType(&converted, &null, 0, VT_NULL));
    EXPECT_EQ(VT_NULL, converted.vt);
}

// By-reference sources are read through; the conversion may be in place.
TEST(VariantTest, ReadsThroughReferencesAndConvertsInPlace)
{
    // -1 is the true value of a VARIANT_BOOL. The variant only points to it and owns nothing, so
    // it needs no clearing.
    SHORT flag = -1;
    VARIANT reference;
    VariantInit(&reference);
    reference.vt = VT_BOOL | VT_BYREF;
    reference.pboolVal = &flag;
    CComVariant converted;
    ASSERT_EQ(S_OK, VariantChangeType(&converted, &reference, 0, VT_I4));
    EXPECT_EQ(-1, converted.lVal);

    CComVariant inner(L"17");
    VARIANT toVariant;
    VariantInit(&toVariant);
    toVariant.vt = VT_VARIANT | VT_BYREF;
    toVariant.pvarVal = &inner;
    // Takes two steps: follow the reference to the inner variant, then read its text "17" as a
    // number.
    ASSERT_EQ(S_OK, VariantChangeType(&converted, &toVariant, 0, VT_I8));
    EXPECT_EQ(17, converted.llVal);

    CComVariant self(L"3");
    // Source and destination are one variant, so the text has to be read before its storage is
    // released for the number.
    ASSERT_EQ(S_OK, VariantChangeType(&self, &self, 0, VT_R8));
    EXPECT_EQ(3.0, self.dblVal);

    // In place to the type it has: the text is kept, neither freed nor lost.
    CComVariant text(L"kept");
    ASSERT_EQ(S_OK, VariantChangeType(&text, &text, 0, VT_BSTR));
    ASSERT_EQ(VT_BSTR, text.vt);
    EXPECT_STREQ(L"kept", text.bstrVal);
    // Even in place, a refused type must be noticed before the value is given up.
    EXPECT_EQ(DISP_E_BADVARTYPE, VariantChangeType(&text, &text, 0, VT_BSTR | VT_BYREF));
    EXPECT_STREQ(L"kept", text.bstrVal);
    // To another variant: a text of its own, and what it held before is let go.
    CComVariant copied(L"before");
    ASSERT_EQ(S_OK, VariantChangeType(&copied, &text, 0, VT_BSTR));
    ASSERT_EQ(VT_BSTR, copied.vt);
    EXPECT_NE(text.bstrVal, copied.bstrVal);
    EXPECT_STREQ(L"kept", copied.bstrVal);
    CComVariant number(LONGLONG{-5});
    // The type does not change, but the destination still holds the text "kept", which has to be
    // freed before the number goes in.
    ASSERT_EQ(S_OK, VariantChangeType(&copied, &number, 0, VT_I8));
    ASSERT_EQ(VT_I8, copied.vt);
    EXPECT_EQ(-5, copied.llVal);
}

TEST(VariantTest, ObjectsConvertThroughTheirValueProperty)
{
    ValueObject object(CComVariant(L"8"));
    CComVariant holder(static_cast<IDispatch*>(&object));
    // One for the test's variable and one for the holder.
    EXPECT_EQ(2u, object.refs);

    CComVariant converted;
    // The object is asked for its value property, which is the text "8", and that is converted in
    // turn.
    ASSERT_EQ(S_OK, VariantChangeType(&converted, &holder, 0, VT_I4));
    EXPECT_EQ(8, converted.lVal);
    // The flag forbids asking for the value property, and the object itself has no number to give.
    EXPECT_EQ(DISP_E_TYPEMISMATCH,
              VariantChangeType(&converted, &holder, VARIANT_NOVALUEPROP, VT_I4));

    CComVariant unknown;
    // Asking for an object type gives the object and not its value. The new variant holds a
    // reference of its own, which makes three.
    ASSERT_EQ(S_OK, VariantChangeType(&unknown, &holder, 0, VT_UNKNOWN));
    EXPECT_EQ(static_cast<IUnknown*>(&object), unknown.punkVal);
    EXPECT_EQ(3u, object.refs);
    // In place the count must end where it was: a reference too many would leak, and one too few
    // would leave the variant with a pointer it does not own.
    ASSERT_EQ(S_OK, VariantChangeType(&unknown, &unknown, 0, VT_UNKNOWN));
    EXPECT_EQ(static_cast<IUnknown*>(&object), unknown.punkVal);
    EXPECT_EQ(3u, object.refs);
    CComVariant second;
    ASSERT_EQ(S_OK, VariantChangeType(&second, &unknown, 0, VT_UNKNOWN));
    EXPECT_EQ(static_cast<IUnknown*>(&object), second.punkVal);
    EXPECT_EQ(4u, object.refs);
    // Cleared by hand, in order that the count can be checked while the object still exists.
    second.Clear();
    unknown.Clear();
    holder.Clear();
    EXPECT_EQ(1u, object.refs);
}

// A VARIANT owns its text and its reference; a copy owns its own.
TEST(VariantTest, CopiesOwnWhatTheyHold)
{
    // Braces are needed here: with parentheses the line would declare a function.
    ValueObject object{CComVariant()};
    {
        CComVariant original(static_cast<IUnknown*>(&object));
        CComVariant copy(original);
        // The test's variable, the original and the copy hold one each.
        EXPECT_EQ(3u, object.refs);
        VARIANT reference;
        VariantInit(&reference);
        reference.vt = VT_UNKNOWN | VT_BYREF;
        reference.ppunkVal = &original.punkVal;
        CComVariant dereferenced;
        // The by-reference variant adds nothing to the count, but the result is a plain VT_UNKNOWN
        // with its own reference, the fourth.
        ASSERT_EQ(S_OK, VariantCopyInd(&dereferenced, &reference));
        EXPECT_EQ(VT_UNKNOWN, dereferenced.vt);
        EXPECT_EQ(4u, object.refs);
    }
    // The three owning variants have given up theirs at the end of the block.
    EXPECT_EQ(1u, object.refs);

    CComVariant text(L"shared?");
    CComVariant copy;
    ASSERT_EQ(S_OK, VariantCopy(&copy, &text));
    EXPECT_NE(text.bstrVal, copy.bstrVal);
    EXPECT_STREQ(L"shared?", copy.bstrVal);

    // A plain VARIANT, because a CComVariant would try to clear the bad type once more in its
    // destructor.
    VARIANT invalid;
    VariantInit(&invalid);
    invalid.vt = 0x0fff;
    EXPECT_EQ(DISP_E_BADVARTYPE, VariantClear(&invalid));
}
} // namespace
