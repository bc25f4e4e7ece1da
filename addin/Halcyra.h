// The add-in's type library HALCYRALib: its dual interfaces and the identifiers of its
// classes. The interfaces of the document, view, pane and page classes have no methods of
// their own; IQELEngine is the automation interface the host calls callbacks on by name.
#pragma once

#include <com/DispatchTable.h>
#include <oaidl.h>

interface IQELEngine : public IDispatch
{
};
interface IAddinPMPage : public IDispatch
{
};
interface IPart : public IDispatch
{
};
interface IAssembly : public IDispatch
{
};
interface ITaskPane : public IDispatch
{
};
interface IDocView : public IDispatch
{
};

QEL_DECLARE_UUID(IQELEngine, "{5C3E8A17-2B94-4F61-A0D7-93E1B6C4F201}");
QEL_DECLARE_UUID(IAddinPMPage, "{5C3E8A17-2B94-4F61-A0D7-93E1B6C4F202}");
QEL_DECLARE_UUID(IPart, "{5C3E8A17-2B94-4F61-A0D7-93E1B6C4F203}");
QEL_DECLARE_UUID(IAssembly, "{5C3E8A17-2B94-4F61-A0D7-93E1B6C4F204}");
QEL_DECLARE_UUID(ITaskPane, "{5C3E8A17-2B94-4F61-A0D7-93E1B6C4F205}");
QEL_DECLARE_UUID(IDocView, "{5C3E8A17-2B94-4F61-A0D7-93E1B6C4F206}");

inline constexpr GUID LIBID_HALCYRALib = com::guidLiteral("{5C3E8A17-2B94-4F61-A0D7-93E1B6C4F200}");
inline constexpr WORD kHalcyraLibMajor = 34;
inline constexpr WORD kHalcyraLibMinor = 0;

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

HALCYRA_EMPTY_DISPATCH_TABLE(IQELEngine)
HALCYRA_EMPTY_DISPATCH_TABLE(IAddinPMPage)
HALCYRA_EMPTY_DISPATCH_TABLE(IPart)
HALCYRA_EMPTY_DISPATCH_TABLE(IAssembly)
HALCYRA_EMPTY_DISPATCH_TABLE(ITaskPane)
HALCYRA_EMPTY_DISPATCH_TABLE(IDocView)
