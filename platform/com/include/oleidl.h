// Embedding and in-place activation: how a container hosts a control object in
// one of its windows. Only the members the system uses are declared.
#pragma once

#include <oaidl.h>
#include <windows.h>

// Verbs of IOleObject::DoVerb.
#define OLEIVERB_PRIMARY 0
#define OLEIVERB_SHOW (-1)
#define OLEIVERB_HIDE (-3)
#define OLEIVERB_UIACTIVATE (-4)
#define OLEIVERB_INPLACEACTIVATE (-5)
#define OLEIVERB_PROPERTIES (-7)

// IOleObject::Close: the container saves nothing of the object's state.
#define OLECLOSE_SAVEIFDIRTY 0
#define OLECLOSE_NOSAVE 1

// Miscellaneous status bits of a control class (registered under MiscStatus\1).
#define OLEMISC_RECOMPOSEONRESIZE 0x1
#define OLEMISC_CANTLINKINSIDE 0x10
#define OLEMISC_INSIDEOUT 0x80
#define OLEMISC_ACTIVATEWHENVISIBLE 0x100
#define OLEMISC_SETCLIENTSITEFIRST 0x20000

// The container's side of one embedded object.
interface IOleClientSite : public IUnknown
{
    // The container makes the object visible to the person (scrolls it into view).
    STDMETHOD(ShowObject)() PURE;
};

// The container's side of an object that is active in one of its windows.
interface IOleInPlaceSite : public IUnknown
{
    // The container's window that the object's window is made a child of.
    STDMETHOD(GetWindow)(HWND* window) PURE;
    // S_OK when the object may activate in place, S_FALSE when not.
    STDMETHOD(CanInPlaceActivate)() PURE;
    STDMETHOD(OnInPlaceActivate)() PURE;
    STDMETHOD(OnUIActivate)() PURE;
    // Where the object's window goes, in the container window's client coordinates.
    STDMETHOD(GetWindowContext)(RECT* position, RECT* clip) PURE;
    STDMETHOD(OnUIDeactivate)(BOOL undoable) PURE;
    STDMETHOD(OnInPlaceDeactivate)() PURE;
};

// The object's side of embedding.
interface IOleObject : public IUnknown
{
    // The object keeps a reference to the site until it is given another (or null).
    STDMETHOD(SetClientSite)(IOleClientSite* site) PURE;
    STDMETHOD(GetClientSite)(IOleClientSite** site) PURE;
    // OLEIVERB_INPLACEACTIVATE, OLEIVERB_UIACTIVATE, OLEIVERB_SHOW and
    // OLEIVERB_PRIMARY activate the object in the site's window; OLEIVERB_HIDE
    // hides its window. OLEOBJ_S_INVALIDVERB for another verb.
    STDMETHOD(DoVerb)
    (LONG verb, MSG* message, IOleClientSite* site, LONG index, HWND parent,
     const RECT* position) PURE;
    // Deactivates the object and destroys its window.
    STDMETHOD(Close)(DWORD saveOption) PURE;
    STDMETHOD(GetMiscStatus)(DWORD aspect, DWORD* status) PURE;
};

// The object's side while it is active in place.
interface IOleInPlaceObject : public IUnknown
{
    STDMETHOD(GetWindow)(HWND* window) PURE;
    // Destroys the object's window and tells the site.
    STDMETHOD(InPlaceDeactivate)() PURE;
    STDMETHOD(SetObjectRects)(const RECT* position, const RECT* clip) PURE;
};

// The object's side while it is active with its user interface: the container's
// message loop lets it see keyboard messages before they are dispatched.
interface IOleInPlaceActiveObject : public IUnknown
{
    // S_OK when the object handled the message (it is not to be dispatched), else S_FALSE.
    STDMETHOD(TranslateAccelerator)(MSG* message) PURE;
};

#define OLEOBJ_S_INVALIDVERB static_cast<HRESULT>(0x00040180L)
#define DVASPECT_CONTENT 1

QEL_DECLARE_UUID(IOleObject, "{00000112-0000-0000-C000-000000000046}");
QEL_DECLARE_UUID(IOleInPlaceObject, "{00000113-0000-0000-C000-000000000046}");
QEL_DECLARE_UUID(IOleInPlaceActiveObject, "{00000117-0000-0000-C000-000000000046}");
QEL_DECLARE_UUID(IOleClientSite, "{00000118-0000-0000-C000-000000000046}");
QEL_DECLARE_UUID(IOleInPlaceSite, "{00000119-0000-0000-C000-000000000046}");
