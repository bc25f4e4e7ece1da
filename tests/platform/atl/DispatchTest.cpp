// A dual interface reached as a script reaches it: by name and dispatch identifier.
#include "TestServers.h"

#include <atlbase.h>
#include <objbase.h>
#include <olectl.h>

#include "TempPlatformRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace
{
// Registers the counting server in a temporary root, creates the counter from its ProgID, and
// keeps nothing but IDispatch, so every call takes the late-bound path.
class DispatchTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(S_OK, CoInitialize(nullptr));
        const std::wstring path =
            (std::filesystem::path(TEST_SERVER_FOLDER) / "counting_server.so").wstring();
        // Loaded by hand just to call its registration export. CoCreateInstance later finds the
        // server through the registry entries this writes.
        const HMODULE module = LoadLibraryW(path.c_str());
        ASSERT_NE(nullptr, module);
        const auto registerServer =
            reinterpret_cast<LPFNREGISTERSERVER>(GetProcAddress(module, "DllRegisterServer"));
        ASSERT_EQ(S_OK, registerServer());
        FreeLibrary(module);
        CLSID clsid{};
        ASSERT_EQ(S_OK, CLSIDFromProgID(kCounterProgId, &clsid));
        ASSERT_EQ(S_OK, CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IDispatch),
                                         reinterpret_cast<void**>(&m_object)));
    }
    void TearDown() override
    {
        // The object must go before CoUninitialize, while COM and the server's code are still
        // available.
        m_object = nullptr;
        CoUninitialize();
    }

    DISPID IdOf(LPCWSTR name)
    {
        // GetIDsOfNames takes non-const strings, hence the cast.
        LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
        DISPID id = 0;
        EXPECT_EQ(S_OK, m_object->GetIDsOfNames(IID_NULL, names, 1, 0, &id)) << name;
        return id;
    }

    // Calls with the arguments first argument first, as a script writes them.
    HRESULT Call(DISPID id, std::vector<VARIANT> arguments, VARIANT* result = nullptr,
                 WORD flags = DISPATCH_METHOD, UINT* argError = nullptr)
    {
        // Invoke expects the last argument first: {"total ", 1} becomes rgvarg[0] = 1 and
        // rgvarg[1] = "total ".
        std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
        // Automation requires the new value of a property to be passed as a named argument with
        // this identifier. For other flags no argument is named and the count is 0.
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS params{reversed.data(), flags == DISPATCH_PROPERTYPUT ? &named : nullptr,
                          static_cast<UINT>(reversed.size()),
                          flags == DISPATCH_PROPERTYPUT ? 1u : 0u};
        // Gives Invoke a valid place for the argument index when the caller does not want it.
        UINT unused = 0;
        return m_object->Invoke(id, IID_NULL, 0, flags, &params, result, nullptr,
                                argError != nullptr ? argError : &unused);
    }

    LONG Total()
    {
        CComVariant total;
        EXPECT_EQ(S_OK, Call(IdOf(L"GetTotal"), {}, &total));
        // lVal is one member of a union and means something only when the type is VT_I4.
        EXPECT_EQ(VT_I4, total.vt);
        return total.lVal;
    }

    // Declared before m_object, so the temporary root is destroyed after it.
    qelvane::test::TempPlatformRoot m_root;
    CComPtr<IDispatch> m_object;
};

TEST_F(DispatchTest, NamesAreFoundInAnyCase)
{
    EXPECT_EQ(1, IdOf(L"Add"));
    EXPECT_EQ(1, IdOf(L"aDD"));
    EXPECT_EQ(3, IdOf(L"GETTOTAL"));
    EXPECT_EQ(6, IdOf(L"limit"));

    LPOLESTR unknown[] = {const_cast<LPOLESTR>(L"Subtract")};
    DISPID id = 0;
    EXPECT_EQ(DISP_E_UNKNOWNNAME, m_object->GetIDsOfNames(IID_NULL, unknown, 1, 0, &id));
    // A failed lookup overwrites the 0 with DISPID_UNKNOWN.
    EXPECT_EQ(DISPID_UNKNOWN, id);
    // The first name is the member and the second one of its parameters. Parameter names are not
    // resolved, so the call fails as a whole, yet the member's identifier is still filled in.
    LPOLESTR withParameter[] = {const_cast<LPOLESTR>(L"Add"), const_cast<LPOLESTR>(L"amount")};
    DISPID ids[2] = {};
    EXPECT_EQ(DISP_E_UNKNOWNNAME, m_object->GetIDsOfNames(IID_NULL, withParameter, 2, 0, ids));
    EXPECT_EQ(1, ids[0]);
    EXPECT_EQ(DISPID_UNKNOWN, ids[1]);
}

// Arguments of other types are converted to the parameter's type.
TEST_F(DispatchTest, ArgumentsAreCoercedToTheParameterType)
{
    ASSERT_EQ(S_OK, Call(1, {CComVariant(LONG{2})}));
    ASSERT_EQ(S_OK, Call(1, {CComVariant(SHORT{3})}));
    ASSERT_EQ(S_OK, Call(1, {CComVariant(L"4")}));
    // VARIANT_TRUE is -1, so this call lowers the total by one. The sum is 2 + 3 + 4 - 1 + 10 =
    // 18.
    ASSERT_EQ(S_OK, Call(1, {CComVariant(true)}));
    ASSERT_EQ(S_OK, Call(2, {CComVariant(LONG{10})})) << "I4 to I8";
    EXPECT_EQ(2 + 3 + 4 - 1 + 10, Total());

    CComVariant text;
    // The answer contains the total of 18 built up above, so this call has to come after those.
    ASSERT_EQ(S_OK, Call(5, {CComVariant(L"total "), CComVariant(LONG{1})}, &text));
    EXPECT_EQ(VT_BSTR, text.vt);
    EXPECT_STREQ(L"total 18!", text.bstrVal);
}

TEST_F(DispatchTest, ErrorsAreThoseOfAutomation)
{
    // Starts at a value no call here would report, so the first check shows that it was written.
    UINT argError = 99;
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, Call(42, {}));
    EXPECT_EQ(DISP_E_BADPARAMCOUNT, Call(1, {}));
    EXPECT_EQ(DISP_E_BADPARAMCOUNT, Call(1, {CComVariant(LONG{1}), CComVariant(LONG{2})}));
    EXPECT_EQ(DISP_E_TYPEMISMATCH,
              Call(1, {CComVariant(L"four")}, nullptr, DISPATCH_METHOD, &argError));
    EXPECT_EQ(0u, argError);
    // The second of two arguments is rgvarg[0].
    CComVariant unused;
    // The reported index counts in rgvarg order. With two arguments, a bad second one is 0 and a
    // bad first one is 1.
    EXPECT_EQ(DISP_E_TYPEMISMATCH, Call(5, {CComVariant(L"x"), CComVariant(L"maybe")}, &unused,
                                        DISPATCH_METHOD, &argError));
    EXPECT_EQ(0u, argError);
    // The cast picks the IUnknown constructor of CComVariant, giving an interface pointer that
    // cannot be turned into text.
    EXPECT_EQ(DISP_E_TYPEMISMATCH,
              Call(5, {CComVariant(static_cast<IUnknown*>(m_object.p)), CComVariant(true)}, &unused,
                   DISPATCH_METHOD, &argError));
    EXPECT_EQ(1u, argError);
    // 2^40 is 1099511627776, far above the LONG limit of 2147483647. The type is convertible but
    // the value does not fit, hence overflow and not a mismatch.
    EXPECT_EQ(DISP_E_OVERFLOW, Call(1, {CComVariant(LONGLONG{1} << 40)}));
    EXPECT_EQ(0, Total()) << "no failed call reached the object";

    DISPPARAMS none{nullptr, nullptr, 0, 0};
    // The interface argument of Invoke is reserved and must be IID_NULL; any other identifier is
    // refused, even the object's own interface.
    const IID someInterface = __uuidof(ICounter);
    EXPECT_EQ(DISP_E_UNKNOWNINTERFACE, m_object->Invoke(3, someInterface, 0, DISPATCH_METHOD, &none,
                                                        nullptr, nullptr, &argError));
    // Named arguments are refused for an ordinary method call; the property put in Call is the
    // exception.
    DISPID named = 0;
    CComVariant argument(LONG{1});
    DISPPARAMS withName{&argument, &named, 1, 1};
    EXPECT_EQ(DISP_E_NONAMEDARGS, m_object->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &withName,
                                                   nullptr, nullptr, &argError));
}

// A by-reference argument of the parameter's own type is passed as it is; one
// of another type is converted for the call and written back in its own type.
TEST_F(DispatchTest, ByReferenceArgumentsAreWrittenBack)
{
    // Member 4 doubles the referenced number and adds its old value to the total, as the sum at
    // the end confirms.
    LONG exact = 5;
    VARIANT reference;
    VariantInit(&reference);
    reference.vt = VT_I4 | VT_BYREF;
    reference.plVal = &exact;
    ASSERT_EQ(S_OK, Call(4, {reference}));
    EXPECT_EQ(10, exact);

    // The parameter is a LONG reference, so the 7 is widened for the call and the resulting 14
    // narrowed back into the SHORT.
    SHORT narrow = 7;
    reference.vt = VT_I2 | VT_BYREF;
    reference.piVal = &narrow;
    ASSERT_EQ(S_OK, Call(4, {reference}));
    EXPECT_EQ(14, narrow);

    // The string is read as 21 and replaced by the text of 42, which the CComBSTR then owns.
    CComBSTR text(L"21");
    reference.vt = VT_BSTR | VT_BYREF;
    reference.pbstrVal = &text;
    ASSERT_EQ(S_OK, Call(4, {reference}));
    EXPECT_TRUE(text == L"42");

    // Here the reference leads to a whole VARIANT, and the value inside it is what gets updated.
    CComVariant inner(LONG{1});
    reference.vt = VT_VARIANT | VT_BYREF;
    reference.pvarVal = &inner;
    ASSERT_EQ(S_OK, Call(4, {reference}));
    EXPECT_EQ(VT_I4, inner.vt);
    EXPECT_EQ(2, inner.lVal);

    UINT argError = 99;
    EXPECT_EQ(DISP_E_TYPEMISMATCH,
              Call(4, {CComVariant(LONG{3})}, nullptr, DISPATCH_METHOD, &argError))
        << "a value where a reference is needed";
    EXPECT_EQ(0u, argError);
    // Adds up the values before doubling, 34 in all. The rejected 3 is not among them, so the
    // failed call never reached the object.
    EXPECT_EQ(5 + 7 + 21 + 1, Total());
}

TEST_F(DispatchTest, PropertiesAreReadAndWritten)
{
    CComVariant limit;
    ASSERT_EQ(S_OK, Call(6, {}, &limit, DISPATCH_PROPERTYGET));
    EXPECT_EQ(10, limit.lVal);
    ASSERT_EQ(S_OK, Call(6, {CComVariant(L"25")}, nullptr, DISPATCH_PROPERTYPUT));
    // Emptied so that the 25 checked next can only come from the second read.
    limit.Clear();
    ASSERT_EQ(S_OK, Call(6, {}, &limit, DISPATCH_PROPERTYGET));
    EXPECT_EQ(25, limit.lVal);

    // A property put whose value is not named is refused, unlike the one that Call builds.
    CComVariant argument(LONG{1});
    DISPPARAMS unnamed{&argument, nullptr, 1, 0};
    UINT argError = 0;
    EXPECT_EQ(DISP_E_PARAMNOTFOUND, m_object->Invoke(6, IID_NULL, 0, DISPATCH_PROPERTYPUT, &unnamed,
                                                     nullptr, nullptr, &argError));
    // Member 1 is a method, so it exists but cannot be assigned to.
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND,
              Call(1, {CComVariant(LONG{1})}, nullptr, DISPATCH_PROPERTYPUT));
}

TEST_F(DispatchTest, TypeInformationComesFromTheTypeLibrary)
{
    UINT count = 0;
    ASSERT_EQ(S_OK, m_object->GetTypeInfoCount(&count));
    EXPECT_EQ(1u, count);
    CComPtr<ITypeInfo> info;
    ASSERT_EQ(S_OK, m_object->GetTypeInfo(0, 0, &info));
    // The structure belongs to the type information and must be handed back through
    // ReleaseTypeAttr.
    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(S_OK, info->GetTypeAttr(&attributes));
    EXPECT_EQ(__uuidof(ICounter), attributes->guid);
    EXPECT_EQ(TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE, attributes->wTypeFlags);
    // Identifiers 1 to 6 make seven functions, because property 6 has separate ones for reading
    // and writing.
    EXPECT_EQ(7, attributes->cFuncs);
    info->ReleaseTypeAttr(attributes);
    CComBSTR help;
    ASSERT_EQ(S_OK, info->GetDocumentation(1, nullptr, &help, nullptr, nullptr));
    EXPECT_TRUE(help == L"Adds to the total");
}
} // namespace
