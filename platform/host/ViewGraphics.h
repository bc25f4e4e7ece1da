// The OpenGL drawing of a model view: an off-screen software context of the view's size,
// made when the view first draws, of the size DocumentControl gives, current while the view's sinks
// hear that it drew, so that add-ins draw into the view as into the host's own. The graphics
// libraries are loaded then too.
#pragma once

#include <cstdint>
#include <vector>

namespace vortell
{
struct GraphicsLibrary;

class ViewGraphics
{
public:
    ViewGraphics() = default;
    ~ViewGraphics();
    ViewGraphics(const ViewGraphics&) = delete;
    ViewGraphics& operator=(const ViewGraphics&) = delete;

    // Makes the view's context current, made on first use, with the model's background
    // cleared; false, with nothing current, when the machine offers no OpenGL.
    bool Begin();
    // Finishes the drawing and makes current again what was current before Begin.
    void End();
    // What the view shows: RGBA pixels, the bottom row first; empty before the first
    // drawing.
    std::vector<std::uint8_t> Pixels();

private:
    bool Make();

    // Set when the view first draws.
    const GraphicsLibrary* m_gl = nullptr;
    // The EGL display, surface and context, kept opaque so that the window system's
    // headers never meet the graphics platform's.
    void* m_display = nullptr;
    void* m_surface = nullptr;
    void* m_context = nullptr;
    bool m_failed = false;
    // What was current before Begin: display, draw and read surfaces, context.
    void* m_previous[4] = {};
};
} // namespace vortell
