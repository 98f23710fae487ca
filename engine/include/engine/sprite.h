// Sprite: a node that shows a picture (a rectangle of a texture).
//
// Contract
// - A sprite holds its texture (RefPtr), so the picture stays alive while shown even after
//   the texture cache drops it. Anchor defaults to (0.5,0.5): position names the centre.
// - The texture rectangle is in texels (top-left origin, y down, see canvas.h); the content
//   size always equals the rectangle's size.
// - create(fileName) loads through the texture cache; a missing or broken file gives the
//   cache's placeholder picture (the cache logs the reason), never a null sprite.
// - setTexture() swaps the picture and keeps the current texture rectangle (the classic
//   behaviour the game relies on when re-skinning same-sized pictures). setDisplayFrame()
//   swaps picture and rectangle together (frame animations use it).
// - A sprite without a texture draws nothing. draw() emits one DrawQuad with the world
//   transform, the displayed tint and opacity, the blend function and the flips.
#pragma once

#include "engine/node.h"
#include "engine/texture.h"

#include <string>

namespace engine {

// A picture and the part of it to show.
struct SpriteFrame {
    RefPtr<Texture> texture;
    Rect rect; // texels

    // The whole texture.
    static SpriteFrame whole(RefPtr<Texture> texture);
    friend bool operator==(const SpriteFrame& a, const SpriteFrame& b) {
        return a.texture == b.texture && a.rect == b.rect;
    }
};

class Sprite : public Node {
public:
    Sprite();
    // A sprite without a picture.
    static RefPtr<Sprite> create();
    static RefPtr<Sprite> create(const std::string& fileName);
    static RefPtr<Sprite> create(const std::string& fileName, const Rect& rect);
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture);
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture, const Rect& rect);
    static RefPtr<Sprite> createWithSpriteFrame(const SpriteFrame& frame);
    const char* typeName() const override { return "Sprite"; }

    // Keeps the texture rectangle. A null texture makes the sprite draw nothing.
    void setTexture(RefPtr<Texture> texture);
    Texture* getTexture() const { return texture_.get(); }
    // Sets the rectangle and the content size to the rectangle's size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }
    // Shows the whole of `texture` (rectangle and content size follow its size).
    void setDisplayFrame(RefPtr<Texture> texture);
    void setDisplayFrame(const SpriteFrame& frame);
    SpriteFrame displayFrame() const { return {texture_, rect_}; }
    bool isFrameDisplayed(const SpriteFrame& frame) const { return frame == displayFrame(); }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    // The name of the texture shown ("" without one), for dumps and tests.
    std::string imageName() const;

    void draw(Canvas& canvas, const Affine& world) override;

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    BlendFunc blend_ = kBlendPremultiplied;
    bool flipX_ = false;
    bool flipY_ = false;
};

} // namespace engine
