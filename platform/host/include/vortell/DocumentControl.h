// What the host program and tests do to an open part document as its user would: change
// it, undo, save, switch its units, begin and end a command, open and close model views.
// Each action fires the document's or the view's events as the host does. Not part of the
// published interfaces.
#pragma once

#include "VortellApi.h"

#include <VoPublished.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vortell
{
class DocumentControl
{
public:
    // A change of the model (voPartEventModelChanged); it can be undone.
    virtual HRESULT ChangeModel() = 0;
    // An edit of a document property (voPartEventPropertiesChanged with the name).
    virtual HRESULT EditProperty(const std::wstring& name) = 0;
    // Undoes the last change that is not yet undone (voPartEventUndone); S_FALSE and no
    // event when there is none. Undoing back to the saved state leaves nothing unsaved.
    virtual HRESULT UndoChange() = 0;
    // Saves to the document's own file (voPartEventFileSaving, then voPartEventFileSaved).
    // The stand-in's changes shape nothing in the model, so the file already holds the
    // document and is left as it is.
    virtual HRESULT Save() = 0;
    // Saves under a new path (voPartEventFileSavingAs, then voPartEventFileSaved): the
    // document's file is copied there and the document takes that path and name. The
    // failure of the copy, with no event after voPartEventFileSavingAs.
    virtual HRESULT SaveAs(const std::wstring& path) = 0;
    // How lengths and angles are shown (voPartEventUnitsChanged); E_INVALIDARG for a code
    // outside VoLengthUnit or VoAngleUnit or decimal places outside 0 to 8.
    virtual HRESULT SetUnits(LONG lengthUnit, LONG lengthDecimals, LONG angleUnit,
                             LONG angleDecimals) = 0;
    // A command of the user begins or ends: GetBusyState answers 1 in between.
    virtual void SetBusy(bool busy) = 0;
    // How deep the add-ins' guarded operations nest now.
    virtual LONG GuardDepth() const = 0;

    // Opens one more model view on the document; the caller gets a reference.
    virtual HRESULT OpenModelView(IVoModelView** view) = 0;
    // Closes a view of this document (voViewEventDestroying first); E_INVALIDARG for a view
    // that is not open on it.
    virtual HRESULT CloseModelView(IVoModelView* view) = 0;
    // Turns a view (voViewEventOrientationChanged).
    virtual HRESULT RotateModelView(IVoModelView* view) = 0;
    // How many times the document's views have drawn since it was opened.
    virtual LONG DrawCount() const = 0;

    // The calls that changed or read how the part and its selection are shown (selections,
    // selection data and style, clearing, redrawing, zooming, appearances, display settings,
    // model states), oldest first, one line each such as "Select face 12 append 0 mark 0".
    virtual std::vector<std::wstring> CallLog() const = 0;
    virtual void ClearCallLog() = 0;
    // Whether those calls are logged from now on (they are when the document opens); a caller
    // that never reads the log turns it off, so that it does not grow with every call. Turning
    // it off forgets what was logged.
    virtual void KeepCallLog(bool keep) = 0;
    // Makes another model state of the part the active one.
    virtual void ActivateModelState(const std::wstring& name) = 0;
    // What a view of this document shows after its last drawing, with what its sinks drew
    // while they heard of it: RGBA pixels, kViewWidth by kViewHeight, the bottom row first;
    // empty for a view that never drew, on a machine without OpenGL, or for a view that is
    // not open on this document.
    static constexpr int kViewWidth = 320;
    static constexpr int kViewHeight = 240;
    virtual std::vector<std::uint8_t> ViewPixels(IVoModelView* view) = 0;
    // Whether the views draw into pixels (they do when the document opens). A caller that never
    // reads them turns it off, so that no graphics driver is loaded for them: the views still
    // draw and their sinks hear of it, with no context current, as on a machine without
    // OpenGL, and ViewPixels answers empty.
    virtual void KeepViewPixels(bool keep) = 0;
    // The ids of the entities the views were last fitted to by ZoomToSelection.
    virtual std::vector<LONG> FittedEntities() const = 0;

protected:
    ~DocumentControl() = default;
};

// The control side of a document this library opened; null for any other object.
VORTELL_API DocumentControl* GetDocumentControl(IModelDoc2* document);
} // namespace vortell
