// The photo-decoration screen: the salon's photo (or a packaged drawing) under a window-sized
// painting, with paint strips of pencils (an eraser and a multicolour pencil among them), a
// strip of brushes, two strips of stickers and a row of tabs to switch between them and to
// clear the picture.
//
// Paint goes into `canvas`, a render target laid over the photo, so the eraser removes paint and
// never the photo. Stickers are sprites in this layer found by tag. Nothing is saved: leaving the
// screen (the home control, the back key) drops the painting.
//
// The screen is the thin spine of touches and buttons; the work is done by its collaborators:
// the painter (canvas and brush), the palette (pencils and colours), the sticker board and the
// panels (strips and tabs). The undo history and its button are our own addition: they change
// nothing of the rest and never touch the photo. So is the gallery: whenever the screen is left
// (the home control, the back key, the gallery button) and when the app goes to the background,
// what the child made is kept as a picture in the gallery (design/KeptPicture.h), once per visit.
#pragma once

#include "design/KeptPicture.h"
#include "design/Painter.h"
#include "design/Palette.h"
#include "design/Panels.h"
#include "design/StickerBoard.h"
#include "design/UndoHistory.h"

#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"

#include <set>
#include <vector>

namespace vellora {

class Design : public engine::Layer {
public:
    static engine::RefPtr<Design> create();
    static engine::RefPtr<engine::Scene> scene();
    const char* typeName() const override { return "Design"; }

    bool init();

    // Button callbacks; each reads the pressed item's tag.
    void Scrolling_Menu_Touch(engine::MenuItem* tab);
    void Paint1_Menu_Touch(engine::MenuItem* pencil);
    void Brush_Menu_Touch(engine::MenuItem* brush);
    void Buttons_Menu_Touch(engine::MenuItem* sticker);
    void Stickers_Menu_Touch(engine::MenuItem* sticker);

    void Hide_All_Panel();
    // The undo button: takes the child's last action back (a stroke, a sticker added, moved,
    // mirrored or pinched, the clear tab).
    void undoLastAction();
    // Keeps what the child made in the gallery, if anything was drawn (the screen is being left,
    // or the app goes to the background).
    void keepPicture();
    // One step of the multicolour walk (run per dab while painting, not on a timer).
    void Change_Color_Scheduler();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override;
    void onBackKey() override;
    void onEnter() override;
    void onExit() override;
    void inspectState(engine::StateWriter& out) const override;

    engine::Size winSize;
    engine::Vec2 touchPoint;
    float sx = 1, sy = 1, a = 1;

    engine::Sprite* photoBackdrop = nullptr;
    engine::Sprite* homeButton = nullptr;
    design::Painter painter;       // canvas, brushSprite
    design::Palette palette;       // paintColour, rainbowMode, rainbowColour
    design::StickerBoard stickers; // stickerCount, selectedSticker, fingerCount
    design::Panels panels;         // the strips' items, tabMenu
    design::UndoHistory undo;      // what undoButton takes back
    engine::MenuItemImage* undoButton = nullptr;
    design::KeptPicture keptPicture;
    engine::MenuItemImage* galleryButton = nullptr;

private:
    void addSticker(int category, engine::MenuItem* item);

    // Fingers of this screen that are down, so that lifting one of two keeps a pinch going.
    std::set<int> fingersDown_;
};

} // namespace vellora
