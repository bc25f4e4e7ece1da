// Registration of a module's classes and type library under HKEY_CLASSES_ROOT.
// Texts named by resource id come from the module's own resources.
#pragma once

#include <objbase.h>

// Flags of the class registrations.
#define afxRegInsertable 0x0001
#define afxRegApartmentThreading 0x0002

// A server class: "<progId>\CLSID", "CLSID\{clsid}" = typeName with "ProgID" and
// "InprocServer32" (this module's path). progId may be null.
BOOL AfxOleRegisterServerClass(REFCLSID clsid, LPCWSTR progId, LPCWSTR typeName);

// A control class: besides the server class's keys, "Control", "ToolboxBitmap32"
// ("<module path>, <bitmap id>"), "MiscStatus" ("0", and "1" = miscStatus),
// "TypeLib" = {tlid} and "Version" = "<major>.<minor>"; the type name is string
// idTypeName of instance, and "InprocServer32" names instance's file with
// ThreadingModel "Apartment" when the flags ask for it.
BOOL AfxOleRegisterControlClass(HINSTANCE instance, REFCLSID clsid, LPCWSTR progId, UINT idTypeName,
                                UINT idBitmap, int regFlags, DWORD miscStatus, REFGUID tlid,
                                WORD verMajor, WORD verMinor);

// A property page class: "CLSID\{clsid}" = string idTypeName of instance with its
// "InprocServer32"; no ProgID.
BOOL AfxOleRegisterPropertyPageClass(HINSTANCE instance, REFCLSID clsid, UINT idTypeName,
                                     int regFlags);

// Removes "CLSID\{clsid}" and, when given, "<progId>"; keys already gone are no failure.
BOOL AfxOleUnregisterClass(REFCLSID clsid, LPCWSTR progId);

// Registers the type library tlid that instance describes, naming instance's file
// (or fileName) as its module.
BOOL AfxOleRegisterTypeLib(HINSTANCE instance, REFGUID tlid, LPCWSTR fileName = nullptr,
                           LPCWSTR helpDir = nullptr);
BOOL AfxOleUnregisterTypeLib(REFGUID tlid, WORD major, WORD minor, LCID lcid = 0);
