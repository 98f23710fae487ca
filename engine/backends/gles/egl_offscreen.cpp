/*
 * Brings up and tears down a GLES 2 context on EGL's surfaceless platform. Opening runs as a chain
 * of checks, each of which ends in one shared failure path that stores a reason and undoes what
 * was set up so far. The display and context handles are the only state kept, and the display
 * handle doubles as the mark that there is something to close.
 */
#include "gles/egl_offscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine::gles {
namespace {

// eglGetError also resets the stored code, so this has to run before any other EGL call. In open()
// it does: the argument of fail() is built before fail() calls close().
std::string eglFailure(const char* what) {
    char text[96];
    std::snprintf(text, sizeof text, "%s failed (EGL error 0x%04x)", what, unsigned(eglGetError()));
    return text;
}

// Matches whole names only: looking for EGL_KHR_image in "EGL_KHR_image_base EGL_KHR_image", the
// first hit is followed by '_' and rejected, and the search goes on to the second. A null list, as
// a failed query gives, counts as having no extensions.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + n, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

// The phones the game runs on may offer no more than GLES 2.0, while Mesa's software drivers offer
// 3.2 to a context that asked for 2: a GLES 3 call or query would then work here and fail on the
// device. Mesa caps what it offers when told to before its first context; a developer who wants
// another version sets the variable themselves.
void capToGles2() {
    setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);
}

} // namespace

bool OffscreenContext::open(std::string* why) {
    close();
    capToGles2();
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        close();
        return false;
    };
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless"))
        return fail("EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)");
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return fail("EGL has no eglGetPlatformDisplayEXT");
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return fail(eglFailure("eglGetPlatformDisplayEXT"));
    display_ = display;
    if (!eglInitialize(display, nullptr, nullptr)) return fail(eglFailure("eglInitialize"));
    if (!hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context"))
        return fail("EGL cannot make a context current without a surface");
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail(eglFailure("eglBindAPI"));
    // The surface type must be given as 0, since EGL's default asks for configs that can draw to
    // windows.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, 0,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // Finding no config is not an error yet: eglCreateContext gets a null one and decides.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1) config = nullptr;
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) return fail(eglFailure("eglCreateContext"));
    context_ = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
        return fail(eglFailure("eglMakeCurrent"));
    return true;
}

void OffscreenContext::close() {
    if (!display_) return;
    // Unbound first, because EGL puts off destroying a context that is still current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
    eglReleaseThread();
    context_ = nullptr;
    display_ = nullptr;
}

void OffscreenContext::releaseDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return;
    // EGL returns the same display for the same arguments, so this reaches the one open()
    // initialised without a stored handle.
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display != EGL_NO_DISPLAY) eglTerminate(display);
}

} // namespace engine::gles
