// The painting: a window-sized render target over the photo and the brush sprite stamped into
// it. A stroke stamps the brush about one unit apart from the previous finger point to the
// current one, so even a fast drag leaves a continuous line.
#pragma once

#include "design/PaintStroke.h"

#include "engine/geometry.h"

#include <string>

namespace engine {
class Node;
class RenderTarget;
class Sprite;
} // namespace engine

namespace vellora::design {

class Painter {
public:
    // Adds `canvas` (at the window centre) and then `brushSprite` (z-order -1: behind the photo,
    // seen only through the dabs it leaves) to `layer`.
    bool build(engine::Node& layer, engine::Size win, engine::Vec2 scale);

    // One dab at p.
    void stamp(engine::Vec2 p);
    // The dabs of one drag step from q to p. afterDabs(count) runs after each dab (count 1) and
    // after each run of dabs that fall outside the canvas and are not drawn (their count): the
    // multicolour walk steps once per dab either way.
    template <class AfterDabs> void stroke(engine::Vec2 p, engine::Vec2 q, AfterDabs&& afterDabs);
    // Back to no paint at all.
    void clear();
    // Brush picture 1..12; colour and blend stay.
    void setBrush(int number);

    engine::RenderTarget* canvas = nullptr;
    engine::Sprite* brushSprite = nullptr;

private:
    // Where a dab can still leave paint on the canvas: the canvas grown by the brush's size.
    engine::Rect paintableArea() const;
    void begin();
    void dab(engine::Vec2 p);
    void end();
};

template <class AfterDabs> void Painter::stroke(engine::Vec2 p, engine::Vec2 q, AfterDabs&& afterDabs) {
    begin();
    forEachDab(
        p, q, paintableArea(),
        [&](engine::Vec2 at) {
            dab(at);
            afterDabs(1.0);
        },
        [&](double count) { afterDabs(count); });
    end();
}

} // namespace vellora::design
