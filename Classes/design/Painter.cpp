/*
 * Paints by drawing one brush sprite into a window-sized render target. build creates both nodes
 * and gives them to the layer; canvas and brushSprite are plain pointers, so the other methods
 * need a build that returned true. A dab has to fall between begin and end: stamp wraps a single
 * one, while stroke keeps the target open for a whole drag step.
 */
#include "design/Painter.h"

#include "design/DesignLayout.h"

#include "engine/format.h"
#include "engine/render_target.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"

#include <cmath>

namespace vellora::design {

bool Painter::build(engine::Node& layer, engine::Size win, engine::Vec2 scale) {
    engine::RefPtr<engine::RenderTarget> target =
        engine::RenderTarget::create(static_cast<int>(win.width), static_cast<int>(win.height));
    // A width of 0 means there is no target to paint on; leaving here adds nothing to the layer.
    if (target->pixelWidth() == 0) return false;
    target->setName("canvas");
    target->setPosition(win.width / 2, win.height / 2);
    layer.addChild(target);
    canvas = target.get();

    engine::RefPtr<engine::Sprite> brush = engine::Sprite::create(engine::formatString(kBrushImage, 1));
    brush->setName("brushSprite");
    brush->setScale(scale.x, scale.y);
    brush->setColor({255, 0, 0});
    layer.addChild(brush, -1);
    brushSprite = brush.get();
    return true;
}

engine::Rect Painter::paintableArea() const {
    // The brush's box is measured round its anchor; its width plus its height covers it on every
    // side whatever the anchor, and a unit more absorbs the rounding of dab positions.
    const engine::Rect brush = brushSprite->boundingBox();
    // A 40 x 30 brush box gives a reach of 71, so on a 768 x 1024 canvas dabs count from -71 to
    // 839 across and from -71 to 1095 up.
    const float reach = std::abs(brush.size.width) + std::abs(brush.size.height) + 1;
    const engine::Size canvasSize = canvas->getContentSize();
    return {{-reach, -reach}, {canvasSize.width + 2 * reach, canvasSize.height + 2 * reach}};
}

void Painter::begin() {
    canvas->begin();
}

void Painter::dab(engine::Vec2 p) {
    brushSprite->setPosition(p);
    canvas->visitNode(*brushSprite);
}

void Painter::end() {
    canvas->end();
}

void Painter::stamp(engine::Vec2 p) {
    begin();
    dab(p);
    end();
}

void Painter::clear() {
    // Alpha goes to 0 too, which is how KeptPicture::hasDrawing recognises an empty canvas.
    canvas->clear(0, 0, 0, 0);
}

void Painter::setBrush(int number) {
    brushSprite->setTexture(engine::TextureCache::get().addImage(engine::formatString(kBrushImage, number)));
}

} // namespace vellora::design
