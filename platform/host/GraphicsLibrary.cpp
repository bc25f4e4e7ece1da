/*
 * Opens the EGL and OpenGL libraries and looks up by name the functions a model view draws with,
 * into one table. GraphicsLibrary::Get runs Load once, on its first call, and later calls return
 * the same pointer. A failed load is kept too: Get then returns null for the rest of the process
 * without trying again.
 */
#include "GraphicsLibrary.h"

#include <dlfcn.h>

namespace vortell
{
namespace
{
// Sets call to the library's function of that name; false when it has none.
template <typename Function>
bool Bind(void* library, const char* name, Function& call)
{
    // Nothing checks the cast: the name must be that of the function whose type the field has.
    call = reinterpret_cast<Function>(dlsym(library, name));
    return call != nullptr;
}

// Never unloaded: the display made through it lives as long as the process.
bool Load(GraphicsLibrary& calls)
{
    void* const egl = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
    void* const gl = dlopen("libOpenGL.so.0", RTLD_NOW | RTLD_LOCAL);
    // The chain stops at the first library or name that is missing, leaving the later fields null;
    // Get then withholds the whole table.
    return egl != nullptr && gl != nullptr &&
           Bind(egl, "eglGetProcAddress", calls.getProcAddress) &&
           Bind(egl, "eglInitialize", calls.initialize) &&
           Bind(egl, "eglChooseConfig", calls.chooseConfig) &&
           Bind(egl, "eglBindAPI", calls.bindApi) &&
           Bind(egl, "eglCreatePbufferSurface", calls.createPbufferSurface) &&
           Bind(egl, "eglCreateContext", calls.createContext) &&
           Bind(egl, "eglDestroySurface", calls.destroySurface) &&
           Bind(egl, "eglDestroyContext", calls.destroyContext) &&
           Bind(egl, "eglMakeCurrent", calls.makeCurrent) &&
           Bind(egl, "eglGetCurrentDisplay", calls.getCurrentDisplay) &&
           Bind(egl, "eglGetCurrentSurface", calls.getCurrentSurface) &&
           Bind(egl, "eglGetCurrentContext", calls.getCurrentContext) &&
           Bind(gl, "glViewport", calls.viewport) && Bind(gl, "glClearColor", calls.clearColor) &&
           Bind(gl, "glClear", calls.clear) && Bind(gl, "glFinish", calls.finish) &&
           Bind(gl, "glPixelStorei", calls.pixelStorei) &&
           Bind(gl, "glReadPixels", calls.readPixels);
}
} // namespace

const GraphicsLibrary* GraphicsLibrary::Get()
{
    static const GraphicsLibrary* const loaded = []() -> const GraphicsLibrary*
    {
        static GraphicsLibrary calls{};
        return Load(calls) ? &calls : nullptr;
    }();
    return loaded;
}
} // namespace vortell
