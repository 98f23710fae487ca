/*
 * Flattens the decoration screen's live nodes into one image and hands it to the gallery. attach
 * stores plain pointers that the other methods use unchecked, so it has to run first and the nodes
 * must still exist at each later call. keep asks hasDrawing before it pays for compose, and
 * carries the gallery number from one call to the next.
 */
#include "design/KeptPicture.h"

#include "design/DesignLayout.h"
#include "design/StickerBoard.h"
#include "gallery/PictureKeeper.h"

#include "engine/render_target.h"
#include "engine/sprite.h"

#include <vector>

namespace vellora::design {

void KeptPicture::attach(engine::Node* layer, engine::Sprite* photo, engine::RenderTarget* canvas,
                         const StickerBoard* stickers, engine::Size win) {
    layer_ = layer;
    photo_ = photo;
    canvas_ = canvas;
    stickers_ = stickers;
    win_ = win;
}

bool KeptPicture::hasDrawing() const {
    const engine::Framebuffer& paint = canvas_->framebuffer();
    const std::uint8_t* p = paint.data();
    const std::size_t bytes = static_cast<std::size_t>(paint.width()) * paint.height() * 4;
    // Four bytes per pixel with alpha last, so this reads bytes 3, 7, 11 and so on; black paint
    // counts, fully erased pixels do not.
    for (std::size_t i = 3; i < bytes; i += 4)
        if (p[i] != 0) return true;
    const engine::Rect window{{0, 0}, win_};
    for (int i = 0; i < stickers_->stickerCount; ++i) {
        const engine::Sprite* s = stickers_->sticker(kFirstStickerTag + i);
        if (s && s->isVisible() && s->boundingBox().intersectsRect(window)) return true;
    }
    return false;
}

engine::Image KeptPicture::compose() const {
    engine::RefPtr<engine::RenderTarget> target =
        engine::RenderTarget::create(static_cast<int>(win_.width), static_cast<int>(win_.height));
    target->begin();
    target->visitNode(*photo_);
    target->visitNode(*canvas_);
    // Stickers in the order the layer draws them (all at z-order 0, by when they were made).
    for (const engine::RefPtr<engine::Node>& child : layer_->getChildren()) {
        const int tag = child->getTag();
        // With 3 stickers only tags 999999 to 1000001 pass, which keeps the layer's panels and
        // buttons out.
        if (tag >= kFirstStickerTag && tag < kFirstStickerTag + stickers_->stickerCount)
            target->visitNode(*child);
    }
    target->end();
    return target->newImage();
}

bool KeptPicture::keep() {
    if (!hasDrawing()) return false;
    // Passing 0 asks for a new picture, any other number rewrites that one.
    number = gallery::PictureKeeper::get().keep(compose(), number);
    return number != 0;
}

} // namespace vellora::design
