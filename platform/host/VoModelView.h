// A model view of a part document: an off-screen OpenGL drawing that add-ins draw into while
// they hear that the view drew, and the view's events.
#pragma once

#include "LiveHostObject.h"
#include "ViewGraphics.h"

#include <VoPublished.h>
#include <atlcom.h>

namespace vortell
{
class VoModelView : public CComObjectRootEx<CComSingleThreadModel>,
                    public LiveHostObject,
                    public IVoModelView,
                    public IConnectionPointContainerImpl<VoModelView>
{
public:
    BEGIN_COM_MAP(VoModelView)
    COM_INTERFACE_ENTRY(IVoModelView)
    COM_INTERFACE_ENTRY(IConnectionPointContainer)
    END_COM_MAP()

    BEGIN_CONNECTION_POINT_MAP(VoModelView)
    CONNECTION_POINT_ENTRY(m_events)
    END_CONNECTION_POINT_MAP()

    // document: the view's document, not counted; the document forgets its views, through
    // Close, before it goes.
    void Initialise(IModelDoc2* document, LONG number);
    // Tells the sinks that the view closes, then forgets the document.
    void Close();
    // Forgets the document without telling anyone: the document is going.
    void Forget() { m_document = nullptr; }
    bool IsClosing() const { return m_closing; }
    // The view's OpenGL drawing, current while its sinks hear that it drew.
    ViewGraphics& Graphics() { return m_graphics; }

    STDMETHOD(GetDocument)(IModelDoc2** document) override;
    STDMETHOD(GetViewNumber)(LONG* number) override;

    CComConnectionPoint m_events{this, __uuidof(DModelViewEvents)};

private:
    IModelDoc2* m_document = nullptr;
    LONG m_number = 0;
    bool m_closing = false;
    ViewGraphics m_graphics;
};
} // namespace vortell
