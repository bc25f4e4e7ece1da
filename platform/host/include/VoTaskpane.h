// Task panes: a pane beside the model in the host window that hosts one ActiveX
// control, and the events it fires to the add-in that made it.
#pragma once

#include <oaidl.h>

// The events of a task-pane view (dispatch identifiers, no arguments).
enum VoTaskpaneEvent
{
    voTaskpaneEventShown = 1,      // the pane became visible
    voTaskpaneEventHidden = 2,     // the pane was hidden
    voTaskpaneEventDestroying = 3, // the pane is about to be deleted
};

// A pane of the host window. Made by IVortell::CreateTaskpaneView; hidden until
// shown; gone with DeleteView (or when the host ends).
interface IVoTaskpaneView : public IUnknown
{
    // Creates the control of the ProgID through the registry, activates it in the
    // pane (its window becomes a child of the pane's window) and gives it back. The
    // licence text is not examined. E_UNEXPECTED when the pane already holds a
    // control or was deleted; the failure of the ProgID's lookup, of the creation
    // or of the activation otherwise, with a null control.
    STDMETHOD(AddControl)(BSTR progId, BSTR licence, IUnknown** control) PURE;
    STDMETHOD(ShowView)() PURE;
    STDMETHOD(HideView)() PURE;
    // Tells the sinks, closes the control and destroys the pane; S_FALSE when it
    // was deleted before. May come from inside an event of the pane's control.
    STDMETHOD(DeleteView)() PURE;
};

// The events of IVoTaskpaneView, fired to the sinks advised on its connection point.
interface DTaskpaneViewEvents : public IDispatch
{
};

QEL_DECLARE_UUID(IVoTaskpaneView, "{4E6B1D83-9A27-4C55-B3E8-0F71C2A9D514}");
QEL_DECLARE_UUID(DTaskpaneViewEvents, "{7A3C95E2-61D4-4B08-8F2A-D5E9B0C37F46}");
