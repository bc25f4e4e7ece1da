// The catalogue of type libraries in this process. There is no binary type
// library: a library that carries type information describes it in code and
// adds that description to the catalogue while it is loaded (a
// TypeLibraryRegistration object at namespace scope does both). LoadRegTypeLib
// finds descriptions here; RegisterTypeLib writes their registration records.
#pragma once

#include <oaidl.h>
#include <objbase.h>

#include <string>
#include <vector>

namespace com
{
// One member of a dispatch interface, as callers see it through IDispatch.
struct MemberDescription
{
    DISPID id = DISPID_UNKNOWN;
    std::wstring name;
    INVOKEKIND kind = INVOKE_FUNC;
    // The types of the arguments a caller passes, first argument first;
    // VT_BYREF marks a parameter passed by reference.
    std::vector<VARTYPE> parameters;
    // VT_EMPTY when the member gives no value.
    VARTYPE result = VT_EMPTY;
    std::wstring helpString;
};

// A dual interface or a dispatch interface (an event interface, say).
struct InterfaceDescription
{
    IID iid{};
    std::wstring name;
    // TYPEFLAG_FDUAL for a dual interface; every interface is dispatchable.
    WORD flags = TYPEFLAG_FDISPATCHABLE;
    std::vector<MemberDescription> members;
    std::wstring helpString;
};

struct TypeLibraryDescription
{
    GUID libid{};
    WORD major = 1;
    WORD minor = 0;
    std::wstring name;
    std::wstring helpString;
    std::vector<InterfaceDescription> interfaces;
};

// Adds a description to the catalogue for the life of the object. Two
// registrations of one library and version may coexist; the later one is found
// until it ends.
class COMBASEAPI TypeLibraryRegistration
{
public:
    explicit TypeLibraryRegistration(TypeLibraryDescription description);
    ~TypeLibraryRegistration();
    TypeLibraryRegistration(const TypeLibraryRegistration&) = delete;
    TypeLibraryRegistration& operator=(const TypeLibraryRegistration&) = delete;

private:
    unsigned long m_cookie;
};
} // namespace com
