// What the child made on the decoration screen, as the gallery keeps it: the photo, the paint
// and the stickers drawn as the screen shows them, without the panels and buttons.
//
// The first keep of a visit takes a new number in the gallery; later keeps of the same visit (the
// app went to the background, then the child left) write that same picture again, so one visit
// is one picture. Nothing is kept while the picture is still the bare photo: no paint left on the
// canvas and no sticker in view.
#pragma once

#include "engine/geometry.h"
#include "engine/texture.h"

namespace engine {
class Node;
class RenderTarget;
class Sprite;
} // namespace engine

namespace vellora::design {

class StickerBoard;

class KeptPicture {
public:
    void attach(engine::Node* layer, engine::Sprite* photo, engine::RenderTarget* canvas,
                const StickerBoard* stickers, engine::Size win);

    // Some paint on the canvas or a sticker at least partly in the window.
    bool hasDrawing() const;
    // The window-sized picture: photo, canvas, then the stickers in drawing order.
    engine::Image compose() const;
    // Hands the picture to the gallery when there is something to keep; true when it did.
    bool keep();

    long number = 0; // in the gallery, once kept; 0 before

private:
    engine::Node* layer_ = nullptr;
    engine::Sprite* photo_ = nullptr;
    engine::RenderTarget* canvas_ = nullptr;
    const StickerBoard* stickers_ = nullptr;
    engine::Size win_;
};

} // namespace vellora::design
