/*
 * Draws a model view off screen through EGL and OpenGL and reads its pixels back. The first Begin
 * builds the surface and context through Make; later calls reuse them, and a failed Make is
 * remembered and not tried again. Begin saves what was current on the thread and End restores it,
 * so the two must be paired on one thread and not nested: there is only one saved set. Pixels
 * keeps its own saved set, so it does not disturb that of Begin.
 */
#include "ViewGraphics.h"

#include "GraphicsLibrary.h"

#include <vortell/DocumentControl.h>

#include <EGL/eglext.h>

#include <cstdlib>

namespace vortell
{
namespace
{
constexpr int kViewWidth = DocumentControl::kViewWidth;
constexpr int kViewHeight = DocumentControl::kViewHeight;
// The model's background, a pale grey.
constexpr GLclampf kBackground[] = {0.9F, 0.9F, 0.92F, 1.0F};

// What is current on this thread: display, draw and read surfaces, context.
void Current(const GraphicsLibrary& gl, void* current[4])
{
    current[0] = gl.getCurrentDisplay();
    current[1] = gl.getCurrentSurface(EGL_DRAW);
    current[2] = gl.getCurrentSurface(EGL_READ);
    current[3] = gl.getCurrentContext();
}

// Makes current again what Current gave; with nothing then current, leaves nothing current.
void MakeCurrentAgain(const GraphicsLibrary& gl, void* display, void* const previous[4])
{
    // With no context there was no display current either, so the view's own display has to be
    // passed to release its context.
    if (previous[3] != EGL_NO_CONTEXT)
        gl.makeCurrent(previous[0], previous[1], previous[2], previous[3]);
    else
        gl.makeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

// One display for the process, never terminated: terminating unloads the driver, whose
// allocations would then show as leaks without a module to name them.
EGLDisplay SoftwareDisplay(const GraphicsLibrary& gl)
{
    // Set up once, by the first caller; a failure is kept as well, so every later view gets no
    // display without another attempt.
    static const EGLDisplay display = [&gl]
    {
        // The same drawing on every machine, whatever graphics hardware it has.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        // An extension function, so it has to be looked up at run time and may be absent.
        const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            gl.getProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay == nullptr)
            return EGL_NO_DISPLAY;
        // The surfaceless platform needs no window system, which suits drawing that goes to a
        // pbuffer only.
        const EGLDisplay made =
            getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (made == EGL_NO_DISPLAY || !gl.initialize(made, nullptr, nullptr))
            return EGL_NO_DISPLAY;
        return made;
    }();
    return display;
}
} // namespace

ViewGraphics::~ViewGraphics()
{
    // Either handle may be null or set alone, as Make can stop after creating the surface.
    if (m_context != nullptr)
        m_gl->destroyContext(m_display, m_context);
    if (m_surface != nullptr)
        m_gl->destroySurface(m_display, m_surface);
}

bool ViewGraphics::Make()
{
    m_gl = GraphicsLibrary::Get();
    if (m_gl == nullptr)
        return false;
    m_display = SoftwareDisplay(*m_gl);
    if (m_display == nullptr)
        return false;
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_DEPTH_SIZE,
                                 24,
                                 EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // The call can succeed with no matching configuration, hence the test of the count. The API
    // must be bound before the context is created, because EGL would otherwise make one for OpenGL
    // ES.
    if (!m_gl->chooseConfig(m_display, attributes, &config, 1, &configs) || configs != 1 ||
        !m_gl->bindApi(EGL_OPENGL_API))
        return false;
    const EGLint size[] = {EGL_WIDTH, kViewWidth, EGL_HEIGHT, kViewHeight, EGL_NONE};
    m_surface = m_gl->createPbufferSurface(m_display, config, size);
    if (m_surface == nullptr)
        return false;
    m_context = m_gl->createContext(m_display, config, EGL_NO_CONTEXT, nullptr);
    return m_context != nullptr;
}

bool ViewGraphics::Begin()
{
    if (m_failed)
        return false;
    // Make runs at most once per view: after a failure it could otherwise overwrite a surface that
    // it had already created.
    if (m_context == nullptr && !Make())
    {
        m_failed = true;
        return false;
    }
    // Saved before the switch below, which replaces what is current on the thread.
    Current(*m_gl, m_previous);
    if (!m_gl->makeCurrent(m_display, m_surface, m_surface, m_context))
        return false;
    m_gl->viewport(0, 0, kViewWidth, kViewHeight);
    m_gl->clearColor(kBackground[0], kBackground[1], kBackground[2], kBackground[3]);
    m_gl->clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

void ViewGraphics::End()
{
    // Acts on the current context, so it must come before the previous one is restored. Call End
    // only after Begin has returned true.
    m_gl->finish();
    MakeCurrentAgain(*m_gl, m_display, m_previous);
}

std::vector<std::uint8_t> ViewGraphics::Pixels()
{
    std::vector<std::uint8_t> pixels;
    // Also the case after a failed Make, when m_gl may be null.
    if (m_context == nullptr)
        return pixels;
    void* previous[4] = {};
    Current(*m_gl, previous);
    if (!m_gl->makeCurrent(m_display, m_surface, m_surface, m_context))
        return pixels;
    // Four bytes per pixel; the cast makes the whole product run in std::size_t rather than int.
    pixels.resize(static_cast<std::size_t>(kViewWidth) * kViewHeight * 4);
    // Rows are packed without padding, so that they fill exactly the size reserved above.
    m_gl->pixelStorei(GL_PACK_ALIGNMENT, 1);
    m_gl->readPixels(0, 0, kViewWidth, kViewHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    MakeCurrentAgain(*m_gl, m_display, previous);
    return pixels;
}
} // namespace vortell
