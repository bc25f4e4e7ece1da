// The EGL and OpenGL calls a model view draws with, from the machine's libraries loaded when a
// view first draws: a session that never draws does not map, relocate and start them.
#pragma once

// The window system's headers first: the graphics headers keep its APIENTRY.
#include <windef.h>

#define EGL_NO_X11
#include <EGL/egl.h>
#include <GL/gl.h>

namespace vortell
{
struct GraphicsLibrary
{
    decltype(&eglGetProcAddress) getProcAddress;
    decltype(&eglInitialize) initialize;
    decltype(&eglChooseConfig) chooseConfig;
    decltype(&eglBindAPI) bindApi;
    decltype(&eglCreatePbufferSurface) createPbufferSurface;
    decltype(&eglCreateContext) createContext;
    decltype(&eglDestroySurface) destroySurface;
    decltype(&eglDestroyContext) destroyContext;
    decltype(&eglMakeCurrent) makeCurrent;
    decltype(&eglGetCurrentDisplay) getCurrentDisplay;
    decltype(&eglGetCurrentSurface) getCurrentSurface;
    decltype(&eglGetCurrentContext) getCurrentContext;
    decltype(&glViewport) viewport;
    decltype(&glClearColor) clearColor;
    decltype(&glClear) clear;
    decltype(&glFinish) finish;
    decltype(&glPixelStorei) pixelStorei;
    decltype(&glReadPixels) readPixels;

    // The calls, the libraries loaded on the first call and kept for the process; null when
    // the machine lacks a library or a call.
    static const GraphicsLibrary* Get();
};
} // namespace vortell
