// The add-in's type library HALCYRALib: its dual interfaces and the identifiers of its
// classes. The interfaces of the document, view, pane and page classes have no methods of
// their own; IQELEngine is the automation interface the host calls callbacks on by name.
#pragma once

#include <com/DispatchTable.h>
#include <oaidl.h>

// The add-in's automation interface: the host calls "StartQelvane" and "HelpErrCallback" on
// it by name, and scripts drive the product through it.
interface IQELEngine : public IDispatch
{
    STDMETHOD(InvokeValidator)() PURE;
    STDMETHOD(DisplayPMP)() PURE;
    STDMETHOD(StartConfigurator)() PURE;
    STDMETHOD(InvokeHelp)() PURE;
    STDMETHOD(InvokeAbout)() PURE;
    STDMETHOD(InvokeOptions)() PURE;
    STDMETHOD(ModifyModelViewForQEL)() PURE;
    STDMETHOD(RestoreModelView)() PURE;
    STDMETHOD(StartQelvane)() PURE;
    // "mill", "turn", "SheetMetal" or "InjectionMolding", in any letter case.
    STDMETHOD(SetPartType)(BSTR iStrPartType) PURE;
    STDMETHOD(HelpErrCallback)
    (LONG mainProduct, BSTR helpFile, LONG helpTopic, BSTR topicFile) PURE;
};
interface IAddinPMPage : public IDispatch
{
};
// CVoPart answers for this interface and for IDispatch in its COM map; with no methods here,
// IDispatchImpl supplies the whole of it.
interface IPart : public IDispatch
{
};
// Answered by CVoAssembly in the same way as IPart by CVoPart.
interface IAssembly : public IDispatch
{
};
interface ITaskPane : public IDispatch
{
};
interface IDocView : public IDispatch
{
};

// The series is shared out by the last two digits: 00 is the library, 01 to 06 the interfaces and
// 11 to 16 the classes. An interface and its class end alike, as IPart with 03 and CLSID_Part with
// 13. Registered clients find the add-in by these values, so one in use must not change.
QEL_DECLARE_UUID(IQELEngine, "{5C3E8A17-2B94-4F61-A0D7-93E1B6C4F201}");
QEL_DECLARE_UUID(IAddinPMPage, "{5C3E8A17-2B94-4F61-A0D7-93E1B6C4F202}");
QEL_DECLARE_UUID(IPart, "{5C3E8A17-2B94-4F61-A0D7-93E1B6C4F203}");
QEL_DECLARE_UUID(IAssembly, "{5C3E8A17-2B94-4F61-A0D7-93E1B6C4F204}");
QEL_DECLARE_UUID(ITaskPane, "{5C3E8A17-2B94-4F61-A0D7-93E1B6C4F205}");
QEL_DECLARE_UUID(IDocView, "{5C3E8A17-2B94-4F61-A0D7-93E1B6C4F206}");

// The IDispatchImpl bases, the library's description and the module's Init all take this
// identifier; they have to agree for the type information to be found.
inline constexpr GUID LIBID_HALCYRALib = com::guidLiteral("{5C3E8A17-2B94-4F61-A0D7-93E1B6C4F200}");
// Version 34.0 of the library. The wrappers' IDispatchImpl bases and the description in
// Halcyra.cpp both read it here, so a change reaches both at once.
inline constexpr WORD kHalcyraLibMajor = 34;
inline constexpr WORD kHalcyraLibMinor = 0;

// Each class identifier also stands in the object map of Halcyra.cpp, which leads
// DllGetClassObject from it to the C++ class; a new class needs an entry in both places.
inline constexpr CLSID CLSID_QELEngine = com::guidLiteral("{5C3E8A17-2B94-4F61-A0D7-93E1B6C4F211}");
inline constexpr CLSID CLSID_AddinPMPage =
    com::guidLiteral("{5C3E8A17-2B94-4F61-A0D7-93E1B6C4F212}");
inline constexpr CLSID CLSID_Part = com::guidLiteral("{5C3E8A17-2B94-4F61-A0D7-93E1B6C4F213}");
inline constexpr CLSID CLSID_Assembly = com::guidLiteral("{5C3E8A17-2B94-4F61-A0D7-93E1B6C4F214}");
inline constexpr CLSID CLSID_TaskPane = com::guidLiteral("{5C3E8A17-2B94-4F61-A0D7-93E1B6C4F215}");
inline constexpr CLSID CLSID_DocView = com::guidLiteral("{5C3E8A17-2B94-4F61-A0D7-93E1B6C4F216}");

// Interfaces without members answer no name and no identifier.
#define HALCYRA_EMPTY_DISPATCH_TABLE(Interface)                                                    \
    template <>                                                                                    \
    struct com::DispatchTable<Interface>                                                           \
    {                                                                                              \
        static constexpr std::span<const com::DispatchMember> kMembers{};                          \
    };

// The same five interfaces are described with EmptyDual in Halcyra.cpp. One that gains a method
// needs a filled table like the one below and a description to match.
HALCYRA_EMPTY_DISPATCH_TABLE(IAddinPMPage)
HALCYRA_EMPTY_DISPATCH_TABLE(IPart)
HALCYRA_EMPTY_DISPATCH_TABLE(IAssembly)
HALCYRA_EMPTY_DISPATCH_TABLE(ITaskPane)
HALCYRA_EMPTY_DISPATCH_TABLE(IDocView)

template <>
struct com::DispatchTable<IQELEngine>
{
    // The numbers are the dispatch identifiers, 1 to 11 in the order of the interface's methods.
    // Clients may have stored them, so a new method takes the next number and the old ones stay.
    // The VT_ values list the parameters in order: HelpErrCallback's LONG, BSTR, LONG, BSTR become
    // VT_I4, VT_BSTR, VT_I4, VT_BSTR. The names matter too, because the host finds its callbacks
    // by them.
    static constexpr com::DispatchMember kMembers[] = {
        com::Method<&IQELEngine::InvokeValidator>(1, L"InvokeValidator",
                                                  L"Invokes the Rules Validator"),
        com::Method<&IQELEngine::DisplayPMP>(2, L"DisplayPMP", L"Display PropertyManagerPage"),
        com::Method<&IQELEngine::StartConfigurator>(3, L"StartConfigurator",
                                                    L"Starts the Rules Admin Module"),
        com::Method<&IQELEngine::InvokeHelp>(4, L"InvokeHelp", L"Invokes the help for Qelvane"),
        com::Method<&IQELEngine::InvokeAbout>(5, L"InvokeAbout",
                                              L"Invokes the about dialog for Qelvane"),
        com::Method<&IQELEngine::InvokeOptions>(6, L"InvokeOptions",
                                                L"Invokes the options dialog for Qelvane"),
        com::Method<&IQELEngine::ModifyModelViewForQEL>(7, L"ModifyModelViewForQEL",
                                                        L"method ModifyModelViewForQEL"),
        com::Method<&IQELEngine::RestoreModelView>(8, L"RestoreModelView",
                                                   L"method RestoreModelView"),
        com::Method<&IQELEngine::StartQelvane>(9, L"StartQelvane",
                                               L"Method to start Qelvane Application"),
        com::Method<&IQELEngine::SetPartType, VT_BSTR>(
            10, L"SetPartType", L"Method to set part type e.g. mill or turn"),
        com::Method<&IQELEngine::HelpErrCallback, VT_I4, VT_BSTR, VT_I4, VT_BSTR>(
            11, L"HelpErrCallback", L"Callback function to start help file manually"),
    };
};
