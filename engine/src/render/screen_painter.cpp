#include "engine/screen_painter.h"

#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/render.h"
#include "engine/texture.h"
#include "render/damage_p.h"

namespace engine {
namespace {

// A frame's quads as the scene gives them, drawn once the damage is known. The textures are
// held only until then.
class QuadRecorder : public Canvas {
public:
    void drawQuad(const DrawQuad& quad) override {
        if (!quad.texture) return;
        quads.push_back(quad);
        holds.emplace_back(const_cast<Texture*>(quad.texture));
    }
    void clear() {
        quads.clear();
        holds.clear();
    }
    std::vector<DrawQuad> quads;
    std::vector<RefPtr<Texture>> holds;
};

// Few enough rectangles that going over the quads once per rectangle stays cheap.
constexpr std::size_t kMostRectangles = 8;

} // namespace

struct ScreenPainter::Frames {
    QuadRecorder recorder;
    render::QuadList before, now;
    std::vector<PixelRect> boxes;
};

ScreenPainter::ScreenPainter(float renderScale)
    : screen_(Framebuffer::forScreen(renderScale)), frames_(std::make_unique<Frames>()) {}

ScreenPainter::~ScreenPainter() = default;

std::size_t ScreenPainter::quadCount() const {
    return frames_->before.size();
}

const std::vector<PixelRect>& ScreenPainter::paint(Color4B clear) {
    Frames& f = *frames_;
    f.recorder.clear();
    Director::get().drawScene(f.recorder);
    f.now.assign(f.recorder.quads);

    damage_.clear();
    const bool whole = !valid_ || fullRedraw_ || !(clear == clear_);
    if (whole) {
        if (!screen_.empty()) damage_.push_back(screen_.bounds());
    } else {
        f.boxes.clear();
        render::diffFrames(f.before, f.now, screen_, f.boxes);
        if (!f.boxes.empty()) damage_ = render::mergeDamage(f.boxes, screen_.bounds(), kMostRectangles);
    }

    if (!damage_.empty()) {
        SoftwareRenderer renderer(screen_, renderThreads());
        // The rectangles do not overlap, so each is cleared once and drawn once, in any order.
        for (const PixelRect& r : damage_) {
            screen_.fill(r, clear);
            renderer.setClip(r);
            for (std::size_t i = 0; i < f.recorder.quads.size(); ++i)
                if (whole || f.now.box(i, screen_).intersects(r)) renderer.drawQuad(f.recorder.quads[i]);
        }
        renderer.flush();
    }
    std::swap(f.before, f.now);
    f.recorder.clear();
    clear_ = clear;
    valid_ = true;
    return damage_;
}

} // namespace engine
