// What the GLES game benchmarks draw into: a design-sized framebuffer object, bound while it
// lives, standing in for the window a phone's host binds before each frame.
#pragma once

#include "engine/framebuffer.h"

#include <GLES2/gl2.h>

namespace benchsession {

class DesignTarget {
public:
    DesignTarget() {
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, engine::kDesignWidth, engine::kDesignHeight, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &fbo_);
        bind();
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    }
    ~DesignTarget() {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &colour_);
    }
    DesignTarget(const DesignTarget&) = delete;
    DesignTarget& operator=(const DesignTarget&) = delete;

    void bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

private:
    GLuint colour_ = 0, fbo_ = 0;
};

} // namespace benchsession
