// The gallery: the pictures the child decorated and kept (gallery/PictureKeeper.h), newest first
// as a strip of thumbnails on the scroll kit along the bottom; a tap on one shows it large in the
// frame. Beside the frame: share (the picture is copied to "Image_Save.png" for the host's share
// sheet, the home screen's share call) and delete, which takes a two-second hold on the button
// while a bar fills, so a small child cannot delete by accident. The home button and the back key
// leave as on the other screens: home to the home screen, back to where the gallery was opened
// from (the home screen, or the character selection as from the decoration screen).
//
// Opening decodes only the thumbnails; the large picture is read the frame after (until then its
// thumbnail stands in, stretched). A picture without a thumbnail gets one made and kept; a file
// that cannot be read, or that is not the gallery's, is skipped with a log line.
#pragma once

#include "kit/QuenScrollview.h"

#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/sprite.h"

#include <string>
#include <vector>

namespace vellora {

class Gallery : public engine::Layer {
public:
    enum class From { Home, Design };

    static engine::RefPtr<Gallery> create(From from);
    static engine::RefPtr<engine::Scene> scene(From from);
    const char* typeName() const override { return "Gallery"; }

    bool init();

    // Shows the picture at `index` of `pictures` large.
    void showPicture(int index);
    void sharePicture();
    void deletePicture();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override;
    void onBackKey() override;
    void inspectState(engine::StateWriter& out) const override;

    engine::Size winSize;
    float sx = 1, sy = 1, a = 1;
    std::vector<long> pictures; // gallery numbers, newest first
    int shownIndex = -1;        // -1: nothing to show
    float deleteHold = 0;       // 0..1 of the hold

    engine::Sprite* viewSprite = nullptr;
    engine::Sprite* deleteButton = nullptr;
    engine::Sprite* holdFill = nullptr;
    engine::Sprite* holdTrack = nullptr;
    engine::MenuItemSprite* homeButton = nullptr;
    engine::MenuItemSprite* shareButton = nullptr;
    kit::QuenScroll* strip = nullptr;
    std::vector<engine::MenuItemSprite*> thumbs;

private:
    From from_ = From::Home;
    void loadThumbnails();
    void buildStrip();
    void showLarge(int index);
    void updateButtons();
    void stopHold();
    std::vector<engine::RefPtr<engine::Texture>> thumbTextures_;
    std::string folder_;
    int holdFinger_ = -1;
};

} // namespace vellora
