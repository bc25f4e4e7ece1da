// An OpenGL context of Mesa's software renderer over an offscreen surface, made through EGL
// without a display server, current while it lives. Throws std::runtime_error when EGL cannot
// give one.
#pragma once

#include <EGL/egl.h>
#include <GL/gl.h>

#include <array>
#include <vector>

class OffscreenContext
{
public:
    OffscreenContext(int width, int height);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    // The colour buffer, rows from the bottom, four bytes (RGBA) per pixel.
    std::vector<GLubyte> ReadPixels() const;
    // The pixel at column x, row y from the bottom.
    std::array<GLubyte, 4> Pixel(const std::vector<GLubyte>& pixels, int x, int y) const;

private:
    int m_width;
    int m_height;
    EGLDisplay m_display;
    EGLSurface m_surface = EGL_NO_SURFACE;
    EGLContext m_context = EGL_NO_CONTEXT;
};
