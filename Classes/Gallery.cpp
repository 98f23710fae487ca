/*
 * Shows the kept pictures one at a time in a large frame above a sliding strip of thumbnails, with
 * sharing and a press-and-hold delete. loadThumbnails() fills two parallel lists, `pictures` with
 * the numbers and `thumbTextures_` with their textures, highest number first; buildStrip() makes a
 * button for each entry, and showPicture() selects one. `shownIndex` is a position in those lists,
 * or -1 when nothing is shown, and the buttons and touches follow it. Files may still be in the
 * hands of PictureKeeper's worker, so sharing and deleting flush it first.
 */
#include "Gallery.h"

#include "gallery/GalleryLayout.h"
#include "gallery/GalleryStore.h"
#include "gallery/PictureKeeper.h"
#include "host/demoClass.h"
#include "kit/QuenImage.h"
#include "photo/PhotoBackdrop.h"
#include "photo/PhotoSaver.h"
#include "shell/Navigation.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/inspect.h"
#include "engine/log.h"
#include "engine/texture_cache.h"
#include "engine/touch.h"

#include <algorithm>

namespace vellora {

namespace {

// A whole new picture in the sprite: its texture rectangle follows, unlike a plain texture swap.
void showTexture(engine::Sprite* sprite, engine::RefPtr<engine::Texture> texture) {
    // Measured before the next statement moves the pointer away; after that `texture` can no
    // longer be relied on to point at the picture.
    const engine::Rect whole{{0, 0},
                             {static_cast<float>(texture->width()), static_cast<float>(texture->height())}};
    sprite->setTexture(std::move(texture));
    sprite->setTextureRect(whole);
}

// The frame is a child of the picture, so scaling the picture carries the frame along. The strip
// calls this twice per picture, as the normal and the pressed look each need a sprite of their
// own.
engine::RefPtr<engine::Sprite> framedThumbnail(const engine::RefPtr<engine::Texture>& texture, bool pressed) {
    engine::RefPtr<engine::Sprite> picture = engine::Sprite::createWithTexture(texture);
    engine::RefPtr<engine::Sprite> frame = engine::Sprite::create(gallery::kThumbFrameImage);
    const engine::Size size = picture->getContentSize();
    frame->setPosition(size.width / 2, size.height / 2);
    // Leaving 20 units out of the frame's size lets its border stand outside the picture: a
    // picture 200 wide with a frame 220 wide gives scale 1, and the frame sticks out 10 on each
    // side. The lower limit of 1 keeps a tiny frame from dividing by zero or less.
    frame->setScale(size.width / std::max(1.0f, frame->getContentSize().width - 20.0f),
                    size.height / std::max(1.0f, frame->getContentSize().height - 20.0f));
    picture->addChild(frame, 1);
    if (pressed) picture->setColor({205, 205, 215});
    return picture;
}

// A full picture of the gallery, or the journal of one the worker has not written yet.
engine::ImageResult loadPicture(const std::string& folder, long number) {
    engine::ImageResult picture = engine::loadPngFile(folder + gallery::pictureName(number));
    if (picture.ok()) return picture;
    gallery::JournalResult journal = gallery::readJournal(folder + gallery::journalName(number));
    if (journal.ok()) return {std::move(journal.image), {}};
    // With neither file readable the caller gets the PNG's error, not the journal's.
    return picture;
}

} // namespace

engine::RefPtr<Gallery> Gallery::create(From from) {
    engine::RefPtr<Gallery> screen = engine::makeRef<Gallery>();
    screen->from_ = from;
    // A failed init() gives null, which scene() passes on instead of wrapping an empty scene.
    if (!screen->init()) return nullptr;
    return screen;
}

engine::RefPtr<engine::Scene> Gallery::scene(From from) {
    engine::RefPtr<Gallery> screen = create(from);
    if (!screen) return nullptr;
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(screen);
    return scene;
}

bool Gallery::init() {
    setName("Gallery");
    host::demoClass::QuenPromotion_ShowHomeScreenPopup(false);
    host::demoClass::QuenPromotion_HideMoreButton();
    setKeypadEnabled(true);
    setTouchEnabled(true);

    winSize = engine::Director::get().getWinSize();
    sx = winSize.width / 768;
    sy = winSize.height / 1024;
    // Pictures that must not be distorted use this mean of both stretches. A window of 1152 by
    // 2048 gives sx 1.5, sy 2 and a 1.75.
    a = (sx + sy) / 2;

    engine::Sprite* background =
        kit::QuenImage::imageAdd(this, gallery::kBackgroundImage, winSize.width / 2, winSize.height / 2);
    background->setScale(sx, sy);
    engine::Sprite* title =
        kit::QuenImage::imageAdd(this, gallery::kTitleImage, gallery::kTitleX, gallery::kTitleY);
    kit::QuenImage::applyScale(title, a);
    engine::Sprite* shelf =
        kit::QuenImage::imageAdd(this, gallery::kShelfImage, winSize.width / 2, gallery::kShelfY);
    shelf->setScale(sx, sy);

    engine::RefPtr<engine::Sprite> view = engine::Sprite::create(gallery::kEmptyImage);
    view->setName("viewSprite");
    view->setPosition(gallery::kViewX, gallery::kViewY);
    addChild(view);
    viewSprite = view.get();
    engine::Sprite* frame =
        kit::QuenImage::imageAdd(this, gallery::kFrameImage, gallery::kViewX, gallery::kViewY);
    kit::QuenImage::applyScale(frame, a);

    // Makes a button with the same picture for both states, scaled evenly. The caller still has to
    // place it and put it in a menu.
    auto button = [this](const char* name, const char* image, engine::MenuItem::Callback cb) {
        engine::RefPtr<engine::MenuItemSprite> item =
            engine::MenuItemImage::create(image, image, std::move(cb));
        item->setName(name);
        item->setScale(a);
        return item;
    };
    engine::RefPtr<engine::MenuItemSprite> home =
        button("homeButton", gallery::kHomeImage, [](engine::MenuItem*) {
            engine::audio().playEffect(gallery::kButtonSound);
            shell::goTo(shell::homeScene());
        });
    // Items are placed relative to the menu, whose origin is taken as the middle of the window, so
    // half the window comes off the layout position. In a window 768 wide, an x of 700 becomes
    // 316.
    home->setPosition(gallery::kHomeX - winSize.width / 2, gallery::kHomeY - winSize.height / 2);
    engine::RefPtr<engine::MenuItemSprite> share =
        button("shareButton", gallery::kShareImage, [this](engine::MenuItem*) { sharePicture(); });
    share->setPosition(gallery::kShareX - winSize.width / 2, gallery::kShareY - winSize.height / 2);
    engine::RefPtr<engine::Menu> menu = engine::Menu::create({home, share});
    menu->setName("galleryMenu");
    addChild(menu, 10);
    homeButton = home.get();
    shareButton = share.get();

    // Delete is a plain picture the layer watches, so a hold can be timed and shown.
    deleteButton =
        kit::QuenImage::imageAdd(this, gallery::kDeleteImage, gallery::kDeleteX, gallery::kDeleteY);
    deleteButton->setName("deleteButton");
    kit::QuenImage::applyScale(deleteButton, a);
    holdTrack =
        kit::QuenImage::imageAdd(this, gallery::kHoldTrackImage, gallery::kDeleteX, gallery::kHoldBarY);
    holdTrack->setName("holdTrack");
    kit::QuenImage::applyScale(holdTrack, a);
    holdFill = kit::QuenImage::imageAdd(this, gallery::kHoldFillImage, 0, gallery::kHoldBarY);
    holdFill->setName("holdFill");
    // Anchored at its left edge, so a growing horizontal scale fills the bar to the right instead
    // of from the middle outwards.
    holdFill->setAnchorPoint({0, 0.5f});
    // The left edge goes half the full, scaled width left of the delete button's centre. A bar 200
    // wide with a = 1.5 starts 150 to the left and reaches 150 to the right when full.
    holdFill->setPositionX(gallery::kDeleteX - holdFill->getContentSize().width * a / 2);
    holdFill->setScale(0, a);

    // The order matters: the strip is built from the loaded lists, and showPicture() resizes the
    // strip's buttons and uses the view, delete and hold sprites made above.
    loadThumbnails();
    buildStrip();
    showPicture(pictures.empty() ? -1 : 0);
    return true;
}

void Gallery::loadThumbnails() {
    folder_ = gallery::folderPath();
    const gallery::Listing listing = gallery::scanFolder(folder_);
    for (const std::string& name : listing.foreign)
        engine::logTagged("gallery", "skipping \"%s\": not a picture of the gallery", name.c_str());
    std::vector<long> numbers = listing.pictures;
    numbers.insert(numbers.end(), listing.journals.begin(), listing.journals.end());
    // Sorting comes first because std::unique drops neighbouring duplicates only. A number can
    // have both a picture and a journal: pictures 3 and 5 with journals 5 and 7 become 7, 5, 3.
    std::sort(numbers.begin(), numbers.end(), std::greater<>());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());

    for (long number : numbers) {
        // The thumbnail comes from the first source that has one: the keeper's memory, then the
        // thumbnail file, then the full picture or its journal.
        engine::Image thumb = gallery::PictureKeeper::get().recentThumbnail(folder_, number);
        if (thumb.empty()) {
            engine::ImageResult file = engine::loadPngFile(folder_ + gallery::thumbnailName(number));
            if (file.ok()) thumb = std::move(file.image);
        }
        if (thumb.empty()) {
            // No thumbnail yet (a kill between the two writes) or a damaged one: made once from
            // the picture, and kept for the next time.
            engine::ImageResult picture = loadPicture(folder_, number);
            if (!picture.ok()) {
                engine::logTagged("gallery", "skipping \"%s\": %s", gallery::pictureName(number).c_str(),
                                  picture.error.c_str());
                continue;
            }
            thumb = gallery::makeThumbnail(picture.image);
            gallery::writeThumbnail(folder_, number, thumb);
        }
        // Both lists grow together, and a skipped picture enters neither, so one index serves for
        // both.
        pictures.push_back(number);
        thumbTextures_.push_back(
            engine::makeRef<engine::Texture>(std::move(thumb), gallery::thumbnailName(number)));
    }
}

// Also used after a deletion, so the old strip is taken off first. `thumbs` holds plain pointers
// into that strip and must be emptied along with it. With no pictures left, `strip` stays null.
void Gallery::buildStrip() {
    if (strip) {
        removeChild(strip);
        strip = nullptr;
    }
    thumbs.clear();
    if (pictures.empty()) return;
    std::vector<engine::RefPtr<engine::MenuItem>> items;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Copied into the callback as a position in `pictures`. Removing a picture shifts the
        // positions after it, so the strip has to be rebuilt before these buttons are used again.
        const int index = static_cast<int>(i);
        engine::RefPtr<engine::MenuItemSprite> item = engine::MenuItemSprite::create(
            framedThumbnail(thumbTextures_[i], false), framedThumbnail(thumbTextures_[i], true),
            [this, index](engine::MenuItem*) {
                engine::audio().playEffect(gallery::kButtonSound);
                showPicture(index);
            });
        item->setName("thumbs[" + std::to_string(i) + "]");
        item->setScale(sx, sy);
        thumbs.push_back(item.get());
        items.push_back(item);
    }
    const int gap = static_cast<int>(winSize.width * gallery::kStripGap / 768);
    engine::RefPtr<kit::QuenScroll> scroll =
        kit::QuenScroll::create(items, gap, {0, gallery::kStripY}, kit::kSlideHorizontal);
    if (!scroll) return;
    scroll->setName("strip");
    addChild(scroll, 5);
    strip = scroll.get();
    // A short strip rests anywhere it is wholly visible: it starts one gap in from the left.
    if (2 * strip->halfWidth + 2 * gap <= winSize.width) strip->menu->setPositionX(strip->halfWidth + gap);
}

// Accepts any index: one outside the list, such as -1, means nothing is shown and puts the
// placeholder in the frame.
void Gallery::showPicture(int index) {
    // A hold begun on one picture must not run on and delete the one chosen after it.
    stopHold();
    shownIndex = index >= 0 && index < static_cast<int>(pictures.size()) ? index : -1;
    for (std::size_t i = 0; i < thumbs.size(); ++i)
        thumbs[i]->setScale(static_cast<int>(i) == shownIndex ? 1.1f * sx : sx,
                            static_cast<int>(i) == shownIndex ? 1.1f * sy : sy);
    // Drops the large load still waiting for the previous choice, so tapping quickly through the
    // strip does not decode every picture passed over.
    unschedule("showLarge");
    if (shownIndex < 0) {
        showTexture(viewSprite, engine::TextureCache::get().addImage(gallery::kEmptyImage));
        viewSprite->setScale(a);
    } else {
        // The thumbnail at once, stretched to the picture's size; the picture itself next frame,
        // so opening the gallery decodes thumbnails only.
        const engine::RefPtr<engine::Texture>& thumb = thumbTextures_[static_cast<std::size_t>(shownIndex)];
        showTexture(viewSprite, thumb);
        // Dividing by the texture's own size makes the thumbnail and the full picture fill the
        // same area. In a window 800 wide with a kViewScale of 0.5, a thumbnail 100 wide is scaled
        // by 4 and a picture 800 wide by 0.5, both ending 400 wide.
        viewSprite->setScale(winSize.width * gallery::kViewScale / std::max(1, thumb->width()),
                             winSize.height * gallery::kViewScale / std::max(1, thumb->height()));
        const int shown = shownIndex;
        scheduleOnce(
            "showLarge", [this, shown](float) { showLarge(shown); }, 0);
    }
    updateButtons();
}

void Gallery::showLarge(int index) {
    // Runs a frame after it was asked for, so it checks that the same picture is still selected
    // before decoding it.
    if (index != shownIndex || index < 0) return;
    engine::ImageResult picture = loadPicture(folder_, pictures[static_cast<std::size_t>(index)]);
    if (!picture.ok()) return; // the thumbnail stays in the frame
    const engine::RefPtr<engine::Texture> texture =
        engine::makeRef<engine::Texture>(std::move(picture.image), gallery::pictureName(pictures[index]));
    showTexture(viewSprite, texture);
    viewSprite->setScale(winSize.width * gallery::kViewScale / std::max(1, texture->width()),
                         winSize.height * gallery::kViewScale / std::max(1, texture->height()));
}

void Gallery::updateButtons() {
    // The delete button is a plain sprite with no enabled state; hiding it is for the eye, and
    // onTouchesBegan() refuses the hold by testing `shownIndex` itself.
    const bool any = shownIndex >= 0;
    shareButton->setVisible(any);
    shareButton->setEnabled(any);
    deleteButton->setVisible(any);
    holdTrack->setVisible(any);
    holdFill->setVisible(any);
}

void Gallery::sharePicture() {
    if (shownIndex < 0) return;
    engine::audio().playEffect(gallery::kButtonSound);
    gallery::PictureKeeper::get().flush(); // the picture may still be on its way to its file
    const long number = pictures[static_cast<std::size_t>(shownIndex)];
    const std::string from = folder_ + gallery::pictureName(number);
    // Reads the PNG alone, with no fallback to the journal, which is why the flush above has to
    // come first.
    const engine::FileData bytes = engine::Files::readFile(from, engine::kPictureFileLimit);
    if (!bytes.ok()) {
        engine::logTagged("gallery", "cannot share \"%s\": %s", from.c_str(), bytes.error.c_str());
        return;
    }
    // The host shares the file the home screen shares, so it needs nothing new; a salon photo
    // still on its way there lands first, so it never replaces this picture afterwards.
    photo::finishPhotoSaves();
    // If the write fails the share sheet stays closed, as it would otherwise offer whatever that
    // path held before.
    if (!engine::Files::writeFileAtomic(photo::savedPhotoPath(), bytes.bytes)) return;
    engine::log("Image Captured Successfully");
    host::demoClass::Open_Share_Sheet();
    // One share at a time, as on the home screen.
    shareButton->setEnabled(false);
    // Two seconds later the button works again, provided a picture is still shown; the last one
    // may have been deleted meanwhile.
    scheduleOnce(
        "shareAgain", [this](float) { shareButton->setEnabled(shownIndex >= 0); }, 2.0f);
}

void Gallery::deletePicture() {
    // Stops the hold timer first; a hold that has reached its end would otherwise fire again and
    // delete the next picture too.
    stopHold();
    if (shownIndex < 0) return;
    // The number is read before the lists shrink, since afterwards `shownIndex` stands for another
    // picture.
    const long number = pictures[static_cast<std::size_t>(shownIndex)];
    gallery::PictureKeeper::get().flush(); // never race the worker for the same files
    gallery::removePicture(folder_, number);
    engine::logTagged("gallery", "deleted \"%s\"", gallery::pictureName(number).c_str());
    pictures.erase(pictures.begin() + shownIndex);
    thumbTextures_.erase(thumbTextures_.begin() + shownIndex);
    // The picture that moves into the gap is shown next. Of five pictures, deleting index 2 shows
    // the new index 2, deleting index 4 shows 3, and deleting the only picture gives -1, the empty
    // view.
    const int next = std::min(shownIndex, static_cast<int>(pictures.size()) - 1);
    // The strip comes before the selection, because showPicture() enlarges the chosen button among
    // the new `thumbs`.
    buildStrip();
    showPicture(next);
}

// Can be called with no hold running, as showPicture() does. It puts the timer, the finger, the
// progress, the bar and the button's size back together, so no trace of a broken-off hold is left.
void Gallery::stopHold() {
    unschedule("deleteHold");
    holdFinger_ = -1;
    deleteHold = 0;
    if (holdFill) holdFill->setScaleX(0);
    if (deleteButton) deleteButton->setScale(a);
}

void Gallery::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    // While one finger holds, further fingers are ignored and cannot restart the count; with no
    // picture shown there is nothing to delete.
    if (touches.empty() || holdFinger_ >= 0 || shownIndex < 0) return;
    const engine::Touch* touch = touches.front();
    if (!deleteButton->boundingBox().containsPoint(touch->getLocation())) return;
    holdFinger_ = touch->getID();
    deleteHold = 0;
    schedule("deleteHold", [this](float dt) {
        // Progress runs from 0 to 1 by elapsed time, not by frames: with a hold of 2 seconds, a
        // frame of 0.1 seconds adds 0.05. The cap keeps a long frame from drawing the bar past its
        // full width.
        deleteHold = std::min(1.0f, deleteHold + dt / gallery::kDeleteHoldSeconds);
        holdFill->setScaleX(a * deleteHold);
        deleteButton->setScale(a * (1 + 0.12f * deleteHold));
        // Deletion happens the moment the bar is full, without waiting for the finger to lift.
        if (deleteHold >= 1) deletePicture();
    });
}

void Gallery::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    // Sliding off the button breaks the hold, and sliding back does not resume it: a new
    // touch-down is needed.
    for (const engine::Touch* t : touches)
        if (t->getID() == holdFinger_ && !deleteButton->boundingBox().containsPoint(t->getLocation()))
            stopHold();
}

void Gallery::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    // Lifting the holding finger early cancels the deletion; other fingers lifting change nothing.
    for (const engine::Touch* t : touches)
        if (t->getID() == holdFinger_) stopHold();
}

void Gallery::onTouchesCancelled(const std::vector<engine::Touch*>& touches) {
    // A touch the system takes away counts as lifted, so an interrupted hold deletes nothing.
    onTouchesEnded(touches);
}

void Gallery::onBackKey() {
    // Goes back to where the gallery was opened from, unlike the home button, which leads home in
    // either case.
    shell::goTo(from_ == From::Home ? shell::homeScene() : shell::levelScene());
}

void Gallery::inspectState(engine::StateWriter& out) const {
    out.number("pictures", static_cast<double>(pictures.size()));
    out.number("shownIndex", shownIndex);
    // Reports the picture's own number, which stays the same when others are deleted, beside the
    // position above; 0 is reported when nothing is shown.
    out.number("shownPicture", shownIndex >= 0 ? static_cast<double>(pictures[shownIndex]) : 0);
    out.number("deleteHold", deleteHold);
}

} // namespace vellora
