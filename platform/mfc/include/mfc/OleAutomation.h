// The automation layer of command targets: connecting an object's IDispatch to an
// event source, and describing dispatch and event maps for a type library.
#pragma once

#include "CCmdTarget.h"

#include <com/TypeCatalogue.h>

// Connects sink to source's connection point for iid. Without refCount the
// connection holds no reference of its own on the sink (its owner keeps it alive
// and disconnects before it goes).
BOOL AfxConnectionAdvise(LPUNKNOWN source, REFIID iid, LPUNKNOWN sink, BOOL refCount,
                         DWORD* cookie);
BOOL AfxConnectionUnadvise(LPUNKNOWN source, REFIID iid, LPUNKNOWN sink, BOOL refCount,
                           DWORD cookie);

// A dispatch interface (not dual) as a type library describes it, from a class's
// maps, base classes' entries after the class's own.
com::InterfaceDescription AfxDescribeDispatchMap(const AFX_DISPMAP* map, REFIID iid,
                                                 const wchar_t* name, const wchar_t* helpString);
com::InterfaceDescription AfxDescribeEventMap(const AFX_EVENTMAP* map, REFIID iid,
                                              const wchar_t* name, const wchar_t* helpString);
