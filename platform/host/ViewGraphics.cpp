#include "ViewGraphics.h"

// The window system's headers first: the graphics headers keep its APIENTRY.
#include <vortell/DocumentControl.h>

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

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
void Current(void* current[4])
{
    current[0] = eglGetCurrentDisplay();
    current[1] = eglGetCurrentSurface(EGL_DRAW);
    current[2] = eglGetCurrentSurface(EGL_READ);
    current[3] = eglGetCurrentContext();
}

// Makes current again what Current gave; with nothing then current, leaves nothing current.
void MakeCurrentAgain(void* display, void* const previous[4])
{
    if (previous[3] != EGL_NO_CONTEXT)
        eglMakeCurrent(previous[0], previous[1], previous[2], previous[3]);
    else
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

// One display for the process, never terminated: terminating unloads the driver, whose
// allocations would then show as leaks without a module to name them.
EGLDisplay SoftwareDisplay()
{
    static const EGLDisplay display = []
    {
        // The same drawing on every machine, whatever graphics hardware it has.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay == nullptr)
            return EGL_NO_DISPLAY;
        const EGLDisplay made =
            getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (made == EGL_NO_DISPLAY || !eglInitialize(made, nullptr, nullptr))
            return EGL_NO_DISPLAY;
        return made;
    }();
    return display;
}
} // namespace

ViewGraphics::~ViewGraphics()
{
    if (m_context != nullptr)
        eglDestroyContext(m_display, m_context);
    if (m_surface != nullptr)
        eglDestroySurface(m_display, m_surface);
}

bool ViewGraphics::Make()
{
    m_display = SoftwareDisplay();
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
    if (!eglChooseConfig(m_display, attributes, &config, 1, &configs) || configs != 1 ||
        !eglBindAPI(EGL_OPENGL_API))
        return false;
    const EGLint size[] = {EGL_WIDTH, kViewWidth, EGL_HEIGHT, kViewHeight, EGL_NONE};
    m_surface = eglCreatePbufferSurface(m_display, config, size);
    if (m_surface == nullptr)
        return false;
    m_context = eglCreateContext(m_display, config, EGL_NO_CONTEXT, nullptr);
    return m_context != nullptr;
}

bool ViewGraphics::Begin()
{
    if (m_failed)
        return false;
    if (m_context == nullptr && !Make())
    {
        m_failed = true;
        return false;
    }
    Current(m_previous);
    if (!eglMakeCurrent(m_display, m_surface, m_surface, m_context))
        return false;
    glViewport(0, 0, kViewWidth, kViewHeight);
    glClearColor(kBackground[0], kBackground[1], kBackground[2], kBackground[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

void ViewGraphics::End()
{
    glFinish();
    MakeCurrentAgain(m_display, m_previous);
}

std::vector<std::uint8_t> ViewGraphics::Pixels()
{
    std::vector<std::uint8_t> pixels;
    void* previous[4] = {};
    Current(previous);
    if (m_context == nullptr || !eglMakeCurrent(m_display, m_surface, m_surface, m_context))
        return pixels;
    pixels.resize(static_cast<std::size_t>(kViewWidth) * kViewHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kViewWidth, kViewHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    MakeCurrentAgain(m_display, previous);
    return pixels;
}
} // namespace vortell
