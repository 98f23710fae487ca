// The JNI library as the host's renderer thread drives it: without a GL context it draws with the
// software renderer and says so once; with a GLES context current (made here, as GLSurfaceView
// makes one) it draws the frame into whatever framebuffer the host has bound; after the context
// is lost and nativeInit comes again, the same frame comes out of the new one.
#ifdef VELLORA_JNI_LIBRARY

#include "gles_fixture.h"

#include "headless/headless.h"
#include "navigation/GameEntry.h"

#include <GLES2/gl2.h>
#include <dlfcn.h>
#include <jni.h>

#include <filesystem>
#include <string>

namespace {

// Just enough of a JNIEnv for nativeSetPaths: a jstring here is a pointer to UTF-8 text.
struct FakeEnv {
    JNINativeInterface_ table{};
    JNIEnv env{};
    FakeEnv() {
        table.GetStringUTFChars = [](JNIEnv*, jstring s, jboolean* copied) -> const char* {
            if (copied) *copied = JNI_FALSE;
            return reinterpret_cast<const char*>(s);
        };
        table.ReleaseStringUTFChars = [](JNIEnv*, jstring, const char*) {};
        env.functions = &table;
    }
    static jstring text(const std::string& s) {
        return reinterpret_cast<jstring>(const_cast<char*>(s.c_str()));
    }
};

using SetPaths = void (*)(JNIEnv*, jclass, jstring, jstring);
using Init = void (*)(JNIEnv*, jclass, jint, jint);
using Render = void (*)(JNIEnv*, jclass, jlong);

// The host's surface: a framebuffer object of the surface size, bound as GLSurfaceView binds its
// window before calling onDrawFrame.
struct HostSurface {
    GLuint fbo = 0, colour = 0;
    HostSurface(int w, int h) {
        glGenTextures(1, &colour);
        glBindTexture(GL_TEXTURE_2D, colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    }
};

TEST(GlesJni, NativeRenderDrawsIntoTheCurrentContext) {
    void* lib = dlopen(VELLORA_JNI_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto setPaths = reinterpret_cast<SetPaths>(
        dlsym(lib, "Java_com_quillmoor_vellora_engine_VelloraRenderer_nativeSetPaths"));
    auto init =
        reinterpret_cast<Init>(dlsym(lib, "Java_com_quillmoor_vellora_engine_VelloraRenderer_nativeInit"));
    auto render = reinterpret_cast<Render>(
        dlsym(lib, "Java_com_quillmoor_vellora_engine_VelloraRenderer_nativeRender"));
    ASSERT_TRUE(setPaths && init && render);

    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("vellora-gles-jni-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    FakeEnv fake;
    setPaths(&fake.env, nullptr, FakeEnv::text(VELLORA_ASSET_DIR), FakeEnv::text(data.string() + "/"));

    // No context: the software renderer, said once.
    jlong now = 0;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) render(&fake.env, nullptr, now += 16'666'667);
    };
    testing::internal::CaptureStderr();
    init(&fake.env, nullptr, 768, 1024);
    frames(3);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("drawing with the software renderer: no EGL context is current"), std::string::npos)
        << told;
    EXPECT_EQ(told.find("software renderer"), told.rfind("software renderer")) << "said more than once:\n"
                                                                               << told;

    // What the splash looks like, from the software renderer of this process's own game.
    engine::headless::SessionOptions o;
    o.assetDir = VELLORA_ASSET_DIR;
    engine::Image expected;
    {
        engine::headless::Session s(vellora::navigation::gameEntry(), o);
        s.frames(30);
        expected = s.screenshot();
    }

    engine::gles::OffscreenContext context;
    std::string why;
    ASSERT_TRUE(context.open(&why)) << why;
    engine::Image first;
    {
        HostSurface surface(768, 1024);
        frames(30);
        first = engine::gles::readPixels(768, 1024);
        EXPECT_TRUE(glestest::closeEnough(expected, first));
    }

    // The surface is lost with its context; the host makes a new one and calls nativeInit again.
    ASSERT_TRUE(context.open(&why)) << why;
    {
        HostSurface surface(768, 1024);
        init(&fake.env, nullptr, 768, 1024);
        render(&fake.env, nullptr, now += 16'666'667);
        EXPECT_EQ(glestest::compare(first, engine::gles::readPixels(768, 1024), 0).over, 0u);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    context.close();
    std::filesystem::remove_all(data);
    // The library stays loaded: its game and engine live until the process ends, as in a host.
}

} // namespace

#endif
