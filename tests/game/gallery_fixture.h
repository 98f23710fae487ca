// The gallery's scenario moves on top of the decoration screen's fixture: a photo of one colour,
// paint and stickers on it, and the pictures the gallery folder holds.
#pragma once

#include "design_fixture.h"

#include "gallery/GalleryStore.h"
#include "gallery/PictureKeeper.h"

#include "engine/image.h"
#include "engine/png_writer.h"
#include "engine/render_target.h"

#include <vector>

namespace gallerytest {

using designtest::Pixel;
using designtest::pixelAt;
using designtest::solidImage;
using engine::Vec2;
using engine::headless::Session;
using testsupport::centreOf;

class GalleryFixture : public designtest::DesignScreen {
public:
    void tapNode(const engine::Node* node) { designtest::DesignScreen::tapNode(node); }
    std::string folder() const { return s->dataDir() + "gallery/"; }

    // The pictures on disk once every keep has been written, oldest first.
    std::vector<long> keptPictures() {
        vellora::gallery::PictureKeeper::get().flush();
        return vellora::gallery::scanFolder(folder()).pictures;
    }
    engine::Image keptImage(long number) {
        const engine::ImageResult r = engine::loadPngFile(folder() + vellora::gallery::pictureName(number));
        EXPECT_TRUE(r.ok()) << r.error;
        return r.image;
    }

    // The decoration screen over a plain photo.
    vellora::Design* openOnPhoto() {
        EXPECT_TRUE(engine::savePng(photoPath(), solidImage(768, 1024, 40, 120, 200), true));
        d = open();
        return d;
    }
    void paint() { s->drag(200, 600, 520, 640, 8); }
    void addSticker() {
        tapNode(d->panels.tabItems[vellora::design::kStickers1Tab - vellora::design::kTabTagBase - 1]);
        tapNode(d->panels.stickerItems1[2]);
        s->wait(0.6); // the glide to its place
    }
    // What the child sees of the picture: the screen with every control hidden.
    engine::Image pictureAsSeen() {
        std::vector<engine::Node*> hidden;
        for (const auto& child : d->getChildren()) {
            engine::Node* n = child.get();
            const bool drawing = n == d->photoBackdrop ||
                                 n == static_cast<engine::Node*>(d->painter.canvas) ||
                                 (n->getTag() >= vellora::design::kFirstStickerTag && n->isVisible());
            if (!drawing && n->isVisible()) {
                n->setVisible(false);
                hidden.push_back(n);
            }
        }
        engine::Image shot = s->screenshot();
        for (engine::Node* n : hidden) n->setVisible(true);
        return shot;
    }

    vellora::Design* d = nullptr;
};

} // namespace gallerytest
