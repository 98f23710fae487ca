// The context the GLES tests and the headless runner draw in offers GLES 2.0 and nothing later,
// so a GLES 3 call, query or shader would fail here as on the weakest phone; and the renderer's
// shaders, as the driver holds them, are in GLSL ES 1.00.
#include "gles_fixture.h"
#include "render_cases.h"

#include "engine/render_device.h"

#include <GLES2/gl2.h>

#include <set>
#include <string>

using namespace engine;

namespace {

// GL_MAJOR_VERSION, a query GLES 2 does not have.
constexpr GLenum kMajorVersionQuery = 0x821B;

std::string glText(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

class GlesVersion : public glestest::GlesTest {};

TEST_F(GlesVersion, ContextOffersGles2Only) {
    EXPECT_EQ(glText(GL_VERSION).rfind("OpenGL ES 2.0", 0), 0u) << glText(GL_VERSION);
    EXPECT_NE(glText(GL_SHADING_LANGUAGE_VERSION).find("GLSL ES 1.0"), std::string::npos)
        << glText(GL_SHADING_LANGUAGE_VERSION);
    while (glGetError() != GL_NO_ERROR) {
    }
    GLint major = -1;
    glGetIntegerv(kMajorVersionQuery, &major);
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_ENUM)) << "a GLES 3 query answered " << major;
}

// Each kind of quad the renderer has a program for: part of a picture (clamped to its texels),
// a whole picture faded, a whole picture as it is. The program bound after each pass must hold
// GLSL ES 1.00 shaders, and the three kinds must have reached three programs.
TEST_F(GlesVersion, RendererDrawsWithGlslEs100Shaders) {
    auto tex = makeRef<Texture>(render_cases::noiseImage(16, 16, 3), "noise");
    DrawQuad part = render_cases::plainQuad(tex.get(), Rect{2, 2, 8, 8}, render_cases::scaling(2, 2));
    DrawQuad faded = render_cases::plainQuad(tex.get(), Rect{0, 0, 16, 16}, render_cases::scaling(2, 2));
    faded.opacity = 128;
    DrawQuad whole = render_cases::plainQuad(tex.get(), Rect{0, 0, 16, 16}, render_cases::scaling(2, 2));
    std::set<GLint> programs;
    for (const DrawQuad& q : {part, faded, whole}) {
        Framebuffer fb = render_cases::noiseFramebuffer(32, 32);
        std::unique_ptr<TargetCanvas> canvas = renderDevice()->openTarget(fb);
        canvas->drawQuad(q);
        canvas->finish();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        GLint program = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        ASSERT_NE(program, 0) << "the renderer left no program bound after drawing";
        programs.insert(program);
        GLuint shaders[4] = {};
        GLsizei count = 0;
        glGetAttachedShaders(GLuint(program), 4, &count, shaders);
        ASSERT_EQ(count, 2);
        for (GLsizei i = 0; i < count; ++i) {
            GLint length = 0;
            glGetShaderiv(shaders[i], GL_SHADER_SOURCE_LENGTH, &length);
            std::string source(std::size_t(length > 0 ? length : 1), '\0');
            glGetShaderSource(shaders[i], length, nullptr, source.data());
            EXPECT_EQ(source.rfind("#version 100\n", 0), 0u) << source;
        }
    }
    EXPECT_EQ(programs.size(), 3u);
}

} // namespace
