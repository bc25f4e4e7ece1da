/*
 * Gives tests a current OpenGL context to draw in and reads the drawn pixels back. The constructor
 * takes the shared display, chooses a configuration, then makes a pbuffer surface and a context
 * and binds them to the calling thread. ReadPixels copies the colour buffer into a vector, and
 * Pixel picks single values out of that copy without touching OpenGL.
 */
#include "OffscreenContext.h"

#include <EGL/eglext.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace
{
// One display for the whole process, never terminated: terminating unloads the driver,
// whose allocations would then be reported as leaks without a module to name them.
EGLDisplay SoftwareDisplay()
{
    // The static is set up once, on first use. If the lambda throws, it stays unset and the next
    // call tries again.
    static const EGLDisplay display = []
    {
        // Software rendering, whatever graphics hardware the machine has.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay)
            throw std::runtime_error("EGL has no eglGetPlatformDisplayEXT");
        EGLDisplay made =
            getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (made == EGL_NO_DISPLAY || !eglInitialize(made, nullptr, nullptr))
            throw std::runtime_error("EGL offers no surfaceless Mesa display");
        return made;
    }();
    return display;
}

// eglGetError reports on the latest EGL call in the thread, so nothing from EGL may run between
// the checked call and this.
void Check(bool done, const char* what)
{
    if (!done)
        throw std::runtime_error(std::string(what) + " failed with EGL error " +
                                 std::to_string(eglGetError()));
}
} // namespace

OffscreenContext::OffscreenContext(int width, int height)
    : m_width(width), m_height(height), m_display(SoftwareDisplay())
{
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
    // eglChooseConfig also succeeds when nothing matches, so the count must be tested too.
    Check(eglChooseConfig(m_display, attributes, &config, 1, &configs) && configs == 1,
          "eglChooseConfig");
    // EGL starts out bound to OpenGL ES; without this call eglCreateContext would not make a
    // desktop OpenGL context.
    Check(eglBindAPI(EGL_OPENGL_API), "eglBindAPI");
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    m_surface = eglCreatePbufferSurface(m_display, config, size);
    Check(m_surface != EGL_NO_SURFACE, "eglCreatePbufferSurface");
    m_context = eglCreateContext(m_display, config, EGL_NO_CONTEXT, nullptr);
    if (m_context == EGL_NO_CONTEXT || !eglMakeCurrent(m_display, m_surface, m_surface, m_context))
    {
        // The error is read before the clean-up calls replace it. The clean-up is done by hand
        // because a constructor that throws gets no destructor call.
        const EGLint error = eglGetError();
        if (m_context != EGL_NO_CONTEXT)
            eglDestroyContext(m_display, m_context);
        eglDestroySurface(m_display, m_surface);
        throw std::runtime_error("no current OpenGL context, EGL error " + std::to_string(error));
    }
    glViewport(0, 0, width, height);
}

OffscreenContext::~OffscreenContext()
{
    // A context that is still current is only marked for deletion, so it is released first. The
    // display stays for later contexts.
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(m_display, m_context);
    eglDestroySurface(m_display, m_surface);
}

std::vector<GLubyte> OffscreenContext::ReadPixels() const
{
    glFinish();
    std::vector<GLubyte> pixels(static_cast<std::size_t>(m_width) * m_height * 4);
    // Pack alignment is context state that drawing code may have changed. With 8, a row of 3
    // pixels would take 16 bytes instead of 12 and overrun the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::array<GLubyte, 4> OffscreenContext::Pixel(const std::vector<GLubyte>& pixels, int x,
                                               int y) const
{
    // In an image 64 wide, the pixel at x = 2, y = 1 starts at byte (64 + 2) × 4 = 264. Both
    // coordinates must lie inside the image the vector was read from.
    const std::size_t at = (static_cast<std::size_t>(y) * m_width + x) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}
