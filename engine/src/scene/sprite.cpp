/*
 * Shows a rectangle of a texture as a node. Creation from a file or texture ends in
 * createWithSpriteFrame(), which sets texture and rectangle together, and draw() hands both to the
 * canvas as one quad.
 */
#include "engine/sprite.h"

#include "engine/texture_cache.h"

namespace engine {

SpriteFrame SpriteFrame::whole(RefPtr<Texture> texture) {
    Rect r;
    // The size is read before the return below moves the texture away.
    if (texture) r.size = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return {std::move(texture), r};
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<Sprite> Sprite::create() {
    return makeRef<Sprite>();
}

RefPtr<Sprite> Sprite::create(const std::string& fileName) {
    return createWithTexture(TextureCache::get().addImage(fileName));
}

RefPtr<Sprite> Sprite::create(const std::string& fileName, const Rect& rect) {
    return createWithTexture(TextureCache::get().addImage(fileName), rect);
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture> texture) {
    return createWithSpriteFrame(SpriteFrame::whole(std::move(texture)));
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture> texture, const Rect& rect) {
    return createWithSpriteFrame({std::move(texture), rect});
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(const SpriteFrame& frame) {
    auto s = makeRef<Sprite>();
    s->setDisplayFrame(frame);
    return s;
}

// Leaves rect_ and the node's size alone; for a texture of other dimensions use setDisplayFrame().
void Sprite::setTexture(RefPtr<Texture> texture) {
    texture_ = std::move(texture);
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    // The node's size follows the rectangle, so anchor and bounding box match the drawn part.
    setContentSize(rect.size);
}

void Sprite::setDisplayFrame(RefPtr<Texture> texture) {
    setDisplayFrame(SpriteFrame::whole(std::move(texture)));
}

void Sprite::setDisplayFrame(const SpriteFrame& frame) {
    texture_ = frame.texture;
    setTextureRect(frame.rect);
}

std::string Sprite::imageName() const {
    return texture_ ? texture_->name() : std::string();
}

void Sprite::draw(Canvas& canvas, const Affine& world) {
    // A sprite without a texture draws nothing itself, but visit() still draws its children.
    if (!texture_) return;
    DrawQuad q;
    q.texture = texture_.get();
    q.texRect = rect_;
    q.transform = world;
    // The displayed values include those of cascading parents.
    q.tint = getDisplayedColor();
    q.opacity = getDisplayedOpacity();
    q.blend = blend_;
    q.flipX = flipX_;
    q.flipY = flipY_;
    canvas.drawQuad(q);
}

} // namespace engine
