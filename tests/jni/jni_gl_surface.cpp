// The JVM host's drawing surface: a GLES 2 context of Mesa's surfaceless EGL platform current on
// the calling Java thread, with a framebuffer object of the surface size bound the way
// GLSurfaceView binds its window before onDrawFrame. The natives of
// com.quillmoor.vellora.test.TestGl; only the GLES test host loads this library.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <jni.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Surface {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    GLuint framebuffer = 0, colour = 0;
    int width = 0, height = 0;
};

Surface& surface() {
    static Surface s;
    return s;
}

std::string eglFailure(const char* what) {
    char text[96];
    std::snprintf(text, sizeof text, "%s failed (EGL error 0x%04x)", what, unsigned(eglGetError()));
    return text;
}

std::string openSurface(int width, int height) {
    Surface& s = surface();
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless"))
        return "EGL has no surfaceless platform";
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return "EGL has no eglGetPlatformDisplayEXT";
    s.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (s.display == EGL_NO_DISPLAY || !eglInitialize(s.display, nullptr, nullptr))
        return eglFailure("eglInitialize");
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return eglFailure("eglBindAPI");
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, 0,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!eglChooseConfig(s.display, configAttributes, &config, 1, &configs) || configs < 1) config = nullptr;
    // What GLSurfaceView's setEGLContextClientVersion(2) asks for.
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    s.context = eglCreateContext(s.display, config, EGL_NO_CONTEXT, contextAttributes);
    if (s.context == EGL_NO_CONTEXT) return eglFailure("eglCreateContext");
    if (!eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, s.context))
        return eglFailure("eglMakeCurrent");
    glGenRenderbuffers(1, &s.colour);
    glBindRenderbuffer(GL_RENDERBUFFER, s.colour);
    // RGBA8 is an extension in GLES 2 (OES_rgb8_rgba8), present in Mesa; RGB565 would round colours.
    glRenderbufferStorage(GL_RENDERBUFFER, 0x8058 /* GL_RGBA8_OES */, width, height);
    glGenFramebuffers(1, &s.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.colour);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return "the surface's framebuffer is incomplete";
    s.width = width;
    s.height = height;
    while (glGetError() != GL_NO_ERROR) {
    }
    return {};
}

} // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_com_quillmoor_vellora_test_TestGl_open(JNIEnv* env, jclass, jint width,
                                                                      jint height) {
    const std::string why = openSurface(width, height);
    return why.empty() ? nullptr : env->NewStringUTF(why.c_str());
}

// The context goes as a device's goes when its surface is lost: its objects are never deleted
// one by one, they vanish with it.
JNIEXPORT void JNICALL Java_com_quillmoor_vellora_test_TestGl_close(JNIEnv*, jclass) {
    Surface& s = surface();
    if (s.display == EGL_NO_DISPLAY) return;
    eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (s.context != EGL_NO_CONTEXT) eglDestroyContext(s.display, s.context);
    eglReleaseThread();
    s = Surface{};
}

JNIEXPORT jint JNICALL Java_com_quillmoor_vellora_test_TestGl_framebuffer(JNIEnv*, jclass) {
    return static_cast<jint>(surface().framebuffer);
}

JNIEXPORT jint JNICALL Java_com_quillmoor_vellora_test_TestGl_boundFramebuffer(JNIEnv*, jclass) {
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return bound;
}

// Binds the surface and fills all of it with one colour (0xRRGGBBAA), as a stale buffer would be.
JNIEXPORT void JNICALL Java_com_quillmoor_vellora_test_TestGl_fill(JNIEnv*, jclass, jint rgba) {
    const Surface& s = surface();
    const auto c = static_cast<std::uint32_t>(rgba);
    glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    glViewport(0, 0, s.width, s.height);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(float(c >> 24) / 255.0f, float((c >> 16) & 255) / 255.0f, float((c >> 8) & 255) / 255.0f,
                 float(c & 255) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The first GL error since the last call (0: none); every pending one is taken.
JNIEXPORT jint JNICALL Java_com_quillmoor_vellora_test_TestGl_error(JNIEnv*, jclass) {
    GLenum first = glGetError();
    for (GLenum e = first; e != GL_NO_ERROR; e = glGetError()) {
    }
    return static_cast<jint>(first);
}

// The surface's pixels, RGBA, bottom row first (as GL reads them).
JNIEXPORT jbyteArray JNICALL Java_com_quillmoor_vellora_test_TestGl_pixels(JNIEnv* env, jclass) {
    const Surface& s = surface();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) *
                                   4);
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    jbyteArray out = env->NewByteArray(static_cast<jsize>(rgba.size()));
    if (out)
        env->SetByteArrayRegion(out, 0, static_cast<jsize>(rgba.size()),
                                reinterpret_cast<const jbyte*>(rgba.data()));
    return out;
}

// How many pixels still hold the colour `fill` put there.
JNIEXPORT jint JNICALL Java_com_quillmoor_vellora_test_TestGl_pixelsOf(JNIEnv*, jclass, jint rgba) {
    const Surface& s = surface();
    std::vector<std::uint8_t> px(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    const auto c = static_cast<std::uint32_t>(rgba);
    const std::uint8_t want[4] = {std::uint8_t(c >> 24), std::uint8_t(c >> 16), std::uint8_t(c >> 8),
                                  std::uint8_t(c)};
    jint n = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) n += std::memcmp(&px[i], want, 4) == 0;
    return n;
}

} // extern "C"
