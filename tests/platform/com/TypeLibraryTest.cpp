/*
 * Checks type libraries that are described in memory and registered for as long as a
 * com::TypeLibraryRegistration lives. LoadRegTypeLib finds such a library by identifier and
 * version, and the ITypeLib and ITypeInfo it leads to are then questioned about members. Apart
 * from that, RegisterTypeLib writes records under HKEY_CLASSES_ROOT, which are compared as text
 * lines before and after. The two are separate: ending a registration affects what can be loaded,
 * unregistering removes records.
 */
#include <atlbase.h>
#include <com/TypeCatalogue.h>
#include <oleauto.h>

#include "ClassesRoot.h"
#include "TempPlatformRoot.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
constexpr GUID kLibrary = com::guidLiteral("{5B6A3E0C-6D1B-4F71-9F2C-2E8C1D0A7B11}");
// The identifiers of the libraries, like those of the interfaces, differ only in their last
// digits, so a lookup that compared just a part would find the wrong one.
constexpr GUID kOtherLibrary = com::guidLiteral("{5B6A3E0C-6D1B-4F71-9F2C-2E8C1D0A7B12}");
constexpr IID kEvents = com::guidLiteral("{0E3C9A51-8E47-4B0B-A1B8-64A2F1D3C901}");
constexpr IID kDual = com::guidLiteral("{0E3C9A51-8E47-4B0B-A1B8-64A2F1D3C902}");
constexpr IID kOtherEvents = com::guidLiteral("{0E3C9A51-8E47-4B0B-A1B8-64A2F1D3C903}");

// Describes a library with an event interface and, if asked, a dual one. The last two parameters
// let a second library avoid the interfaces of the first, which matters where interface records
// are compared.
com::TypeLibraryDescription Library(GUID libid, WORD major, WORD minor, IID events = kEvents,
                                    bool withDual = true)
{
    com::TypeLibraryDescription library;
    library.libid = libid;
    library.major = major;
    library.minor = minor;
    library.name = L"TESTLib";
    // The version is decimal in this text but hexadecimal in the registry key: 34.0 here goes with
    // 22.0 there.
    library.helpString = L"Test library " + std::to_wstring(major) + L"." + std::to_wstring(minor);
    com::InterfaceDescription eventsInterface;
    eventsInterface.iid = events;
    eventsInterface.name = L"DTestEvents";
    // The identifiers 7 and 9 differ from the positions 0 and 1, so a lookup that mixed them up
    // would fail.
    eventsInterface.members = {
        {7, L"Renamed", INVOKE_FUNC, {VT_BSTR, VT_BOOL | VT_BYREF}, VT_EMPTY, L"a rename"},
        {9, L"Closed", INVOKE_FUNC, {}, VT_EMPTY, L""}};
    com::InterfaceDescription dual;
    dual.iid = kDual;
    dual.name = L"ITest";
    // The dual flag shows in the records, where this interface gets another proxy class than the
    // event interface.
    dual.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
    library.interfaces = {eventsInterface};
    if (withDual)
        library.interfaces.push_back(dual);
    return library;
}

// One request and the version it should find. The found version is read only when success is
// expected, so failing rows leave it 0.
struct Lookup
{
    WORD major;
    WORD minor;
    HRESULT expected;
    WORD foundMajor;
    WORD foundMinor;
};

// The version rule: same major, at least the minor, newest first; major 0 takes
// the newest of all.
TEST(TypeLibraryTest, LoadFindsTheNewestFittingVersion)
{
    // All four versions are registered at once. They are held by pointer so that one can be ended
    // in the middle of the test.
    auto v10 = std::make_unique<com::TypeLibraryRegistration>(Library(kLibrary, 1, 0));
    auto v12 = std::make_unique<com::TypeLibraryRegistration>(Library(kLibrary, 1, 2));
    auto v20 = std::make_unique<com::TypeLibraryRegistration>(Library(kLibrary, 2, 0));
    auto v34 = std::make_unique<com::TypeLibraryRegistration>(Library(kLibrary, 34, 0));
    // A request for 1.0 gets 1.2, the newest minor of that major, while 1.3 gets nothing although
    // 2.0 is newer. 33.0 does not move up to 34.0; only major 0 crosses majors.
    const Lookup lookups[] = {
        {1, 0, S_OK, 1, 2},  {1, 2, S_OK, 1, 2},   {1, 3, TYPE_E_LIBNOTREGISTERED, 0, 0},
        {2, 0, S_OK, 2, 0},  {34, 0, S_OK, 34, 0}, {33, 0, TYPE_E_LIBNOTREGISTERED, 0, 0},
        {0, 0, S_OK, 34, 0},
    };
    for (const Lookup& lookup : lookups)
    {
        CComPtr<ITypeLib> library;
        ASSERT_EQ(lookup.expected,
                  LoadRegTypeLib(kLibrary, lookup.major, lookup.minor, 0, &library))
            << lookup.major << "." << lookup.minor;
        // A failed lookup has no library to question.
        if (FAILED(lookup.expected))
            continue;
        TLIBATTR* attributes = nullptr;
        ASSERT_EQ(S_OK, library->GetLibAttr(&attributes));
        EXPECT_EQ(lookup.foundMajor, attributes->wMajorVerNum);
        EXPECT_EQ(lookup.foundMinor, attributes->wMinorVerNum);
        // The attributes are given back to the object that handed them out, before the next round
        // releases it.
        library->ReleaseTLibAttr(attributes);
    }

    // Ends version 34.0 alone, so the newest that remains is 2.0.
    v34.reset();
    CComPtr<ITypeLib> newest;
    ASSERT_EQ(S_OK, LoadRegTypeLib(kLibrary, 0, 0, 0, &newest));
    TLIBATTR* attributes = nullptr;
    ASSERT_EQ(S_OK, newest->GetLibAttr(&attributes));
    EXPECT_EQ(2, attributes->wMajorVerNum) << "an ended registration is no longer found";
    newest->ReleaseTLibAttr(attributes);

    CComPtr<ITypeLib> other;
    // Major 0 widens the choice of version, not of library: this identifier was never registered.
    EXPECT_EQ(TYPE_E_LIBNOTREGISTERED, LoadRegTypeLib(kOtherLibrary, 0, 0, 0, &other));
}

TEST(TypeLibraryTest, DescribesMembersByIdentifierAndName)
{
    // Declared outside the block, so it is still held when both the registration and the library
    // pointer are gone.
    CComPtr<ITypeInfo> info;
    {
        const com::TypeLibraryRegistration registration(Library(kLibrary, 1, 0));
        CComPtr<ITypeLib> library;
        ASSERT_EQ(S_OK, LoadRegTypeLib(kLibrary, 1, 0, 0, &library));
        ASSERT_EQ(S_OK, library->GetTypeInfoOfGuid(kEvents, &info));
        CComPtr<ITypeInfo> missing;
        EXPECT_EQ(TYPE_E_ELEMENTNOTFOUND, library->GetTypeInfoOfGuid(kOtherEvents, &missing));
    }
    // What was handed out outlives the registration.
    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(S_OK, info->GetTypeAttr(&attributes));
    EXPECT_EQ(kEvents, attributes->guid);
    EXPECT_EQ(TKIND_DISPATCH, attributes->typekind);
    // Stops the test if the count is wrong, since the functions are then fetched by index.
    ASSERT_EQ(2, attributes->cFuncs);
    info->ReleaseTypeAttr(attributes);

    FUNCDESC* renamed = nullptr;
    // Asks by position: index 0 is the member with identifier 7.
    ASSERT_EQ(S_OK, info->GetFuncDesc(0, &renamed));
    EXPECT_EQ(7, renamed->memid);
    ASSERT_EQ(2, renamed->cParams);
    EXPECT_EQ(VT_BSTR, renamed->lprgelemdescParam[0].tdesc.vt);
    // The description gives only types, and the direction follows from them: a plain type is an
    // input, one with VT_BYREF is input and output.
    EXPECT_EQ(PARAMFLAG_FIN, renamed->lprgelemdescParam[0].paramdesc.wParamFlags);
    EXPECT_EQ(VT_BOOL | VT_BYREF, renamed->lprgelemdescParam[1].tdesc.vt);
    EXPECT_EQ(PARAMFLAG_FIN | PARAMFLAG_FOUT, renamed->lprgelemdescParam[1].paramdesc.wParamFlags);
    info->ReleaseFuncDesc(renamed);
    FUNCDESC* beyond = nullptr;
    // Two functions have the indexes 0 and 1, so 2 is the first beyond them.
    EXPECT_EQ(TYPE_E_ELEMENTNOTFOUND, info->GetFuncDesc(2, &beyond));

    // The member is named "Closed", so finding it shows that case is ignored. The cast is needed
    // because the interface takes non-const strings, here literals.
    LPOLESTR names[] = {const_cast<LPOLESTR>(L"CLOSED")};
    MEMBERID id = 0;
    ASSERT_EQ(S_OK, info->GetIDsOfNames(names, 1, &id));
    EXPECT_EQ(9, id);
    names[0] = const_cast<LPOLESTR>(L"Opened");
    EXPECT_EQ(DISP_E_UNKNOWNNAME, info->GetIDsOfNames(names, 1, &id));
    // The 9 from the lookup before is overwritten, so a caller that ignores the error does not
    // keep an old identifier.
    EXPECT_EQ(DISPID_UNKNOWN, id);

    CComBSTR name;
    CComBSTR help;
    // Asks by identifier, not by position. The null arguments leave out the help context and help
    // file.
    ASSERT_EQ(S_OK, info->GetDocumentation(7, &name, &help, nullptr, nullptr));
    EXPECT_TRUE(name == L"Renamed");
    EXPECT_TRUE(help == L"a rename");
}

// The records name the module and the version in hexadecimal, and go again with
// unregistration, leaving other libraries' records alone.
TEST(TypeLibraryTest, RegistrationRecordsComeAndGo)
{
    // Declared first, so it is destroyed last, after the libraries and registrations that are used
    // with it.
    const qelvane::test::TempPlatformRoot root;
    const com::TypeLibraryRegistration mine(Library(kLibrary, 34, 0));
    // Has its own event interface and no dual one. Interface records are kept by interface
    // identifier, so shared ones would be touched by registering and unregistering the first
    // library.
    const com::TypeLibraryRegistration other(Library(kOtherLibrary, 1, 0, kOtherEvents, false));
    CComPtr<ITypeLib> library;
    ASSERT_EQ(S_OK, LoadRegTypeLib(kLibrary, 34, 0, 0, &library));
    CComPtr<ITypeLib> otherLibrary;
    ASSERT_EQ(S_OK, LoadRegTypeLib(kOtherLibrary, 1, 0, 0, &otherLibrary));
    ASSERT_EQ(S_OK, RegisterTypeLib(otherLibrary, L"/opt/other.so", nullptr));
    // Taken after the other library is recorded, so its lines are part of what must remain at the
    // end.
    const std::vector<std::wstring> before = qelvane::test::classesRootLines();

    ASSERT_EQ(S_OK, RegisterTypeLib(library, L"/opt/test.so", L"/opt"));
    ASSERT_EQ(S_OK, RegisterTypeLib(library, L"/opt/test.so", L"/opt")) << "twice is harmless";
    // 34 is 22 in hexadecimal.
    const std::wstring key = L"TypeLib\\{5B6A3E0C-6D1B-4F71-9F2C-2E8C1D0A7B11}\\22.0";
    // The whole list under the key is compared, so an additional record fails the test as well as
    // a missing one. A line with "@=" shows a key's default value.
    EXPECT_EQ(std::vector<std::wstring>({
                  key,
                  key + L": @=Test library 34.0",
                  key + L"\\0",
                  key + L"\\0\\win64",
                  key + L"\\0\\win64: @=/opt/test.so",
                  key + L"\\FLAGS",
                  key + L"\\FLAGS: @=0",
                  key + L"\\HELPDIR",
                  key + L"\\HELPDIR: @=/opt",
              }),
              qelvane::test::classesRootLines(key));
    const std::wstring dual = L"Interface\\{0E3C9A51-8E47-4B0B-A1B8-64A2F1D3C902}";
    EXPECT_EQ(L"ITest", qelvane::test::classesRootText(dual));
    EXPECT_EQ(L"{00020424-0000-0000-C000-000000000046}",
              qelvane::test::classesRootText(dual + L"\\ProxyStubClsid32"));
    EXPECT_EQ(L"{00020420-0000-0000-C000-000000000046}",
              qelvane::test::classesRootText(
                  L"Interface\\{0E3C9A51-8E47-4B0B-A1B8-64A2F1D3C901}\\ProxyStubClsid32"));
    EXPECT_EQ(L"{5B6A3E0C-6D1B-4F71-9F2C-2E8C1D0A7B11}",
              qelvane::test::classesRootText(dual + L"\\TypeLib"));
    // The interface refers back to its library with the same hexadecimal version.
    EXPECT_EQ(L"22.0", qelvane::test::classesRootText(dual + L"\\TypeLib", L"Version"));

    ASSERT_EQ(S_OK, UnRegisterTypeLib(kLibrary, 34, 0, 0, SYS_WIN64));
    // Compares everything under the root, so the interface records have to be gone as well as the
    // library's key.
    EXPECT_EQ(before, qelvane::test::classesRootLines());
    // The registration in memory is still alive here, so the answer depends on the records, which
    // are already removed.
    EXPECT_EQ(TYPE_E_LIBNOTREGISTERED, UnRegisterTypeLib(kLibrary, 34, 0, 0, SYS_WIN64));
}
} // namespace
