/*
 * Builds the nodes of a play area as children of pa_ and leaves plain pointers to them in pa_.st.
 * buildElements loads pictures first and then runs the build steps; the settings button is a
 * separate call. Nearly every node passes through sprite() or button(), which read the design
 * scales from the state, so those must be set beforehand. Among nodes of equal z the one added
 * later is drawn on top, which makes the order of the steps part of the layout. The button
 * callbacks hold no logic and only forward to the tray, palette, dress-up, camera or play area.
 */
#include "playarea/SceneBuilder.h"

#include "MenuPanel.h"
#include "playarea/EffectSpots.h"
#include "playarea/Parking.h"
#include "playarea/Playarea.h"

#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "engine/touch.h"

namespace vellora::playarea {
namespace {

// A design coordinate, so it goes through pa_.design() before use. The parking points below are
// passed on unconverted, because they only have to lie far outside the window.
constexpr engine::Vec2 kCentre{384, 512};
constexpr engine::Vec2 kParkPalette{1000000, 1000000};
constexpr engine::Vec2 kParkTowelCursor{10000000, 1000000000};
constexpr engine::Vec2 kParkBackdropStart{1000000, 10000000};
constexpr engine::Vec2 kParkPrevArrow{10000000, 1000000};
constexpr engine::Vec2 kParkNextArrow{1000000, 10000000};
constexpr int kSettingsTag = 1001;
constexpr int kBackdropTag = 1006;
// Over the hair and the worn accessories, under the photo frame.
constexpr int kEditButtonZ = 31;

// The larger fixed pictures, named once for the build and for pictures().
constexpr const char* kTiltPicture = "ms_movebg.png";
constexpr const char* kSalonPicture = "playarea1_Bg.png";
constexpr const char* kFirstBackdrop = "Play_BackGround0.png";
constexpr const char* kChairPicture = "playarea1_chair.png";
constexpr const char* kShelfPicture = "playarea1_shelf.png";
constexpr const char* kShowerPicture = "Btn_Shower.png";
constexpr const char* kPalettePicture = "color_bg.png";
constexpr const char* kPhotoFramePicture = "Main_Photo_Frame.png";
constexpr const char* kWhiteFlashPicture = "Flash_White.png";
constexpr const char* kBlackFlashPicture = "Flash_Black.png";

// Gives array members a name with their index: "foamBubbles" and 3 become "foamBubbles[3]".
std::string indexed(const char* member, std::size_t i) {
    return std::string(member) + "[" + std::to_string(i) + "]";
}

} // namespace

// The returned pointer does not own the sprite. The play area holds it as a child from addChild
// on, so the pointer is good only while the sprite stays in the scene. Callers that need another
// scale, opacity or visibility set it afterwards, over the values given here.
engine::Sprite* SceneBuilder::sprite(const std::string& name, const std::string& image, engine::Vec2 at,
                                     int z, int tag) {
    engine::RefPtr<engine::Sprite> s = engine::Sprite::create(image);
    s->setName(name);
    s->setPosition(at);
    s->setScale(pa_.st.screen.designScaleX, pa_.st.screen.designScaleY);
    if (tag != engine::Node::kInvalidTag) s->setTag(tag);
    pa_.addChild(s, z);
    return s.get();
}

// Wraps one item in a menu of its own. The scale goes on the item and the position on the menu, so
// code that moves a button must move the menu, while code that turns or resizes it works on the
// item. The same image serves for both of the item's pictures.
MenuButton SceneBuilder::button(const std::string& name, const std::string& menuName,
                                const std::string& image, std::function<void()> onPress, MenuKind kind,
                                engine::Vec2 at, int z) {
    engine::MenuItem::Callback cb;
    // An empty onPress must leave cb empty too. Wrapped in the lambda, it would look like a valid
    // callback and throw std::bad_function_call when pressed.
    if (onPress) cb = [onPress = std::move(onPress)](engine::MenuItem*) { onPress(); };
    engine::RefPtr<engine::MenuItemImage> item = engine::MenuItemImage::create(image, image, std::move(cb));
    item->setName(name);
    item->setScale(pa_.st.screen.designScaleX, pa_.st.screen.designScaleY);
    engine::RefPtr<engine::Menu> menu;
    if (kind == MenuKind::Panel)
        menu = MenuPanel::create(item);
    else
        menu = engine::Menu::createWithItem(item);
    menu->setName(menuName);
    menu->setPosition(at);
    pa_.addChild(menu, z);
    return {item.get(), menu.get()};
}

std::vector<std::string> SceneBuilder::pictures() const {
    const characters::CharacterProfile& p = pa_.profile();
    std::vector<std::string> names = {
        kTiltPicture,     kSalonPicture,      kFirstBackdrop,     kChairPicture,
        p.bodyImage,      p.faceImage,        p.dirtMask1.image,  p.dirtMask2.image,
        p.faceMask.image, p.eyeImage,         kShelfPicture,      kShowerPicture,
        kPalettePicture,  kPhotoFramePicture, kWhiteFlashPicture, kBlackFlashPicture};
    // The slots are walked twice so that the start pictures load along with the large ones and the
    // button pictures come later with the small ones.
    for (const characters::AccessorySlot& slot : p.slots) names.emplace_back(slot.startImage);
    // Then the many small buttons of the tables, which together cost as much as a backdrop.
    for (const ToolSpec& t : toolsInBuildOrder()) names.emplace_back(t.image);
    for (const characters::AccessorySlot& slot : p.slots) names.emplace_back(slot.buttonImage);
    for (const characters::EditButton& e : characters::editButtons()) names.emplace_back(e.image);
    return names;
}

void SceneBuilder::buildElements() {
    // This comes before the steps below so that the listed pictures are loaded before the sprites
    // that use them are created.
    engine::TextureCache::get().preload(pictures());
    buildCharacter();
    buildToolBlock();
    buildPalette();
    buildBubblesAndDrops();
    buildDressUp();
    buildPhotoAndTrayFrame();
}

void SceneBuilder::buildCharacter() {
    PlayareaState& st = pa_.st;
    const characters::CharacterProfile& p = pa_.profile();
    const engine::Vec2 centre = pa_.design(kCentre);

    // From here to the blink sprite everything has z 0, so the order of these statements is the
    // order of painting: backgrounds, chair, body, face, dirt, mask, eyes, blink. Moving the face
    // above the body, for example, would let the body cover it.
    st.character.tiltBackground = sprite("tiltBackground", kTiltPicture, centre, 0);
    st.character.salonBackground = sprite("salonBackground", kSalonPicture, centre, 0);
    // The backdrop covers the salon picture and lies under everything else; it waits parked.
    st.dressUp.backgroundSprite =
        sprite("backgroundSprite", kFirstBackdrop, kParkBackdropStart, 0, kBackdropTag);
    st.dressUp.backgroundIndex = 0;
    st.character.chairSprite = sprite("chairSprite", kChairPicture, pa_.design(390, 90), 0);
    st.character.bodySprite = sprite("bodySprite", p.bodyImage, centre, 0);
    st.character.faceSprite = sprite("faceSprite", p.faceImage, pa_.design(383, 508), 0);
    st.character.dirtMask1 = sprite("dirtMask1", p.dirtMask1.image, pa_.design(p.dirtMask1.at), 0);
    st.character.dirtMask2 = sprite("dirtMask2", p.dirtMask2.image, pa_.design(p.dirtMask2.at), 0);
    st.face.faceMask = sprite("faceMask", p.faceMask.image, pa_.design(p.faceMask.at), 0);
    // The mask already lies in its final place and is only transparent, so raising the opacity is
    // enough to show it.
    st.face.faceMask->setOpacity(0);
    st.character.leftEye = sprite("leftEye", p.eyeImage, pa_.design(p.leftEye), 0);
    // The anchor is the point of the picture that sits on the eye's position, and also the point
    // it shrinks towards when the eyes are narrowed. At 0.4, a picture 100 wide reaches 40 to the
    // left and 60 to the right.
    st.character.leftEye->setAnchorPoint({0.4f, 0.4f});
    st.character.rightEye = sprite("rightEye", p.eyeImage, pa_.design(p.rightEye), 0);
    st.character.rightEye->setAnchorPoint({0.4f, 0.4f});
    st.character.blinkSprite = sprite("blinkSprite", p.blink.image, pa_.design(p.blink.at), 0);
    st.tray.trayShelf = sprite("trayShelf", kShelfPicture, pa_.design(382, 73), 8);

    // The finger probes and the shower's water box are hit boxes only: never drawn.
    st.touch.probeDot = sprite("probeDot", "hide_dot.png", kParkTray, 0);
    st.touch.largeProbeDot = sprite("largeProbeDot", "hide_dot_large.png", kParkTray, 0);
    st.washing.showerPipe = sprite("showerPipe", "Pipe_Intersect.png", kParkTray, 0);
    st.touch.headZone = sprite("headZone", p.headZone.image, pa_.design(p.headZone.at), -1);
    for (engine::Sprite* s :
         {st.touch.probeDot, st.touch.largeProbeDot, st.washing.showerPipe, st.touch.headZone})
        s->setVisible(false);
}

void SceneBuilder::buildToolBlock() {
    PlayareaState& st = pa_.st;
    const characters::CharacterProfile& p = pa_.profile();
    for (const ToolSpec& t : toolsInBuildOrder()) {
        const std::string base = t.member;
        // The slot is chosen by tool id and not by the position in the build order, so reordering
        // the table changes the drawing order but not the lookups. The callback copies the id, as
        // it outlives the loop's t, and refers to the play area, which must outlive the button.
        st.tray.tools[static_cast<std::size_t>(t.id)] = button(
            base + "Button", base + "Menu", t.image, [&pa = pa_, id = t.id] { pa.tray.pickTool(id); },
            t.inPanel ? MenuKind::Panel : MenuKind::Ordinary, kParkTray, 8);

        // Each tool's companions follow its button.
        switch (t.id) {
        // The handset is made in the towel's case, so without a Towel row in the table both
        // towelCursor and showerHead would stay null.
        case ToolId::Towel:
            st.tray.towelCursor = sprite("towelCursor", "Towel_Move.png", kParkTowelCursor, 101);
            // The handset is a plain sprite: the touch-down grabs it by its box.
            st.washing.showerHead = sprite("showerHead", kShowerPicture, kParkTray, 100);
            break;
        // Both brushes are made here, after the second mask's button; the first mask has no case
        // of its own.
        case ToolId::Mask2:
            st.tray.mask1Brush = sprite("mask1Brush", "Btn_Brush2.png", kParkTray, 100);
            st.tray.mask2Brush = sprite("mask2Brush", "Btn_Brush1.png", kParkTray, 100);
            break;
        case ToolId::Napkin:
            st.tray.napkinCursor = sprite("napkinCursor", "papernapkin_move.png", kParkTray, 50);
            st.face.noseDrop = sprite("noseDrop", "Noisdrop_bath_ipad.png", pa_.design(p.noseDrop), 10);
            // Zero scale replaces the design scale set by sprite(), so the drop is in place but
            // has no size until a scale is set.
            st.face.noseDrop->setScale(0, 0);
            for (std::size_t i = 0; i < st.washing.shampooBubbles.size(); ++i) {
                st.washing.shampooBubbles[i] =
                    sprite(indexed("shampooBubbles", i), "Shampoo_Bubble.png", kParkTray, 50);
                st.washing.shampooBubbles[i]->setVisible(false);
                // The bubble leaves the parking point at once for its own spot and stays invisible
                // there, so showing it takes only setVisible. The spot table needs an entry for
                // every bubble.
                st.washing.shampooBubbles[i]->setPosition(pa_.design(kShampooBubbleSpots[i]));
            }
            break;
        default:
            break;
        }
    }
}

void SceneBuilder::buildPalette() {
    PlayareaState& st = pa_.st;
    Palette& palette = pa_.palette;
    // Added before the arrows, the close button and the swatches, which share its z of 200, so it
    // is drawn beneath them. It has no callback, so a press on it runs nothing.
    st.palette.paletteBackground = button("paletteBackground", "paletteBackgroundMenu", kPalettePicture,
                                          nullptr, MenuKind::Panel, kParkPalette, 200);
    st.palette.colourBottle = button(
        "colourBottle", "colourBottleMenu", "Btn_Color0_Bottle.png",
        [&palette] { palette.ColorBottleAction(); }, MenuKind::Ordinary, kParkPalette, 8);
    st.palette.paletteNext = button(
        "paletteNext", "paletteNextMenu", "color_next_btn.png", [&palette] { palette.colorNextAction(); },
        MenuKind::Panel, kParkPalette, 200);
    st.palette.palettePrev = button(
        "palettePrev", "palettePrevMenu", "color_prev_btn.png", [&palette] { palette.colorPrevAction(); },
        MenuKind::Panel, kParkPalette, 200);
    st.palette.paletteClose = button(
        "paletteClose", "paletteCloseMenu", "color_close_button.png",
        [&palette] { palette.colorCloseAction(); }, MenuKind::Panel, kParkPalette, 200);
    st.palette.paletteClose.button->setRotation(180);

    for (std::size_t i = 0; i < st.palette.colourSwatches.size(); ++i) {
        // Built without a callback because the callback needs the item's own pointer, which exists
        // only once button() has returned. The item owns that callback, so the captured pointer
        // cannot outlive it.
        MenuButton swatch = button(indexed("colourSwatches", i), indexed("colourSwatchMenus", i),
                                   "color_thumb.png", nullptr, MenuKind::Panel, kParkPalette, 200);
        engine::MenuItemImage* item = swatch.button;
        item->setCallback([&palette, item](engine::MenuItem*) { palette.ColorSelectionAction(item); });
        // Tags run on from whatever the counter holds on entry, so it must be set before this
        // step. Starting at 10000, the 60 swatches get 10000 to 10059 and the counter ends at
        // 10060.
        item->setTag(st.palette.nextSwatchTag);
        ++st.palette.nextSwatchTag;
        st.palette.colourSwatches[i] = swatch;
    }
}

void SceneBuilder::buildBubblesAndDrops() {
    PlayareaState& st = pa_.st;
    for (std::size_t i = 0; i < st.washing.foamBubbles.size(); ++i) {
        // Foam at z 7 covers the drops at z 6, and both stay under the tray shelf at z 8, unlike
        // the shampoo bubbles at 50.
        st.washing.foamBubbles[i] = sprite(indexed("foamBubbles", i), "Shampoo_Bubble.png", kParkTray, 7);
        st.washing.foamBubbles[i]->setVisible(false);
        st.washing.foamBubbles[i]->setPosition(pa_.design(kFoamBubbleSpots[i]));
    }
    for (std::size_t i = 0; i < st.washing.waterDrops.size(); ++i) {
        st.washing.waterDrops[i] =
            sprite(indexed("waterDrops", i), "Water_Drop1_animation.png", kParkTray, 6);
        st.washing.waterDrops[i]->setVisible(false);
        st.washing.waterDrops[i]->setPosition(pa_.design(kWaterDropSpots[i]));
    }
}

void SceneBuilder::buildDressUp() {
    PlayareaState& st = pa_.st;
    const auto slots = pa_.profile().slots;
    // All three lists get their full length first, since the loops below assign by slot index and
    // one index must mean the same slot in each.
    st.dressUp.accessoryButtons.assign(slots.size(), {});
    st.dressUp.accessorySprites.assign(slots.size(), nullptr);
    st.dressUp.accessoryIndices.assign(slots.size(), 0);

    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::string member = slots[i].buttonMember;
        // Swaps the ending: "capButton" has 9 letters, 6 are cut, and "cap" becomes "capMenu".
        // Only the length is cut and the ending is not checked, so a slot's buttonMember has to
        // end in "Button".
        const std::string menuName = member.substr(0, member.size() - std::string("Button").size()) + "Menu";
        st.dressUp.accessoryButtons[i] = button(
            member, menuName, slots[i].buttonImage, [&pa = pa_, i] { pa.dressUp.slotPressed(i); },
            MenuKind::Panel, kParkTray, 8);
    }
    for (const characters::EditButton& e : characters::editButtons())
        st.dressUp.editButtons.push_back(sprite(e.member, e.image, pa_.design(e.at), kEditButtonZ));
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const characters::AccessorySlot& s = slots[i];
        // A slot that starts shown gives its place in design coordinates, which need converting.
        // For the others startRaw is used exactly as it stands.
        const engine::Vec2 at = s.startsShown ? pa_.design(s.startRaw) : s.startRaw;
        st.dressUp.accessorySprites[i] = sprite(s.spriteMember, s.startImage, at, s.z, s.tag);
    }

    st.dressUp.backgroundButton = button(
        "backgroundButton", "backgroundMenu", "Btn_Chaneg_Bg.png",
        [&pa = pa_] { pa.dressUp.ChangeBGAction(); }, MenuKind::Panel, pa_.design(103, 164), 8);
    // Both camera pictures lie on the same spot, the top one at z 10 over the bottom one at z 8,
    // and either starts the same action. Without camera buttons the pairs keep their null
    // pointers, so users must test them.
    if (pa_.profile().hasCameraButtons) {
        const char* images[] = {"Btn_Camera_Bottom.png", "Btn_Camera_Top.png"};
        const int zs[] = {8, 10};
        for (std::size_t i = 0; i < st.photo.cameraButtons.size(); ++i)
            st.photo.cameraButtons[i] = button(
                indexed("cameraButtons", i), indexed("cameraMenus", i), images[i],
                [&pa = pa_] { pa.camera.CameraAction(); }, MenuKind::Panel, pa_.design(103, 164), zs[i]);
    }
}

void SceneBuilder::buildPhotoAndTrayFrame() {
    PlayareaState& st = pa_.st;
    const engine::Vec2 centre = pa_.design(kCentre);
    // The layers matter for the photo: the black flash at z 30 lies under the frame at 35, and the
    // white flash at 50 lies over it. The flashes are hidden by opacity and the frame by
    // visibility, so each has to be shown the same way.
    st.photo.photoFrame = sprite("photoFrame", kPhotoFramePicture, centre, 35);
    st.photo.photoFrame->setVisible(false);
    st.photo.flashWhite = sprite("flashWhite", kWhiteFlashPicture, centre, 50);
    st.photo.flashWhite->setOpacity(0);
    st.photo.flashBlack = sprite("flashBlack", kBlackFlashPicture, centre, 30);
    st.photo.flashBlack->setOpacity(0);

    st.tray.touchShield = sprite("touchShield", "Touch Off.png", pa_.design(pa_.profile().touchShield), 8);
    // Its z is 0 like the character's, but it is added later and so is drawn over the character.
    st.tray.trayPipe = sprite("trayPipe", "Button_Hide_Show_Pipe.png", pa_.design(65, 145), 0);
    st.tray.trayToggle = button(
        "trayToggle", "trayToggleMenu", "Button_Hide.png", [&pa = pa_] { pa.tray.Button_Show_Hide_Action(); },
        MenuKind::Panel, pa_.design(65, 310), 100);
    st.tray.prevPageButton = button(
        "prevPageButton", "prevPageMenu", "Button_Hide.png", [&pa = pa_] { pa.tray.PreviousAction(); },
        MenuKind::Panel, kParkPrevArrow, 100);
    // Both page arrows reuse the toggle's picture, turned to opposite sides. They start parked, so
    // they appear only once their menus are moved.
    st.tray.prevPageButton.button->setRotation(90);
    st.tray.nextPageButton = button(
        "nextPageButton", "nextPageMenu", "Button_Hide.png", [&pa = pa_] { pa.tray.NextAction(); },
        MenuKind::Panel, kParkNextArrow, 100);
    st.tray.nextPageButton.button->setRotation(270);

    // The photo button is a plain sprite: the touch-down tests its box first of all.
    st.screen.photoButton = sprite("photoButton", "Button_Design.png", pa_.design(630, 750), 50);
    // Replaces the scale set by sprite() instead of multiplying it: with a design scale of 1.5 the
    // result is 1.2. The box that touches are tested against shrinks with it.
    st.screen.photoButton->setScale(0.8f * st.screen.designScaleX, 0.8f * st.screen.designScaleY);
}

void SceneBuilder::buildSettingsButton() {
    PlayareaState& st = pa_.st;
    st.screen.settings = button(
        "settingsButton", "settingsMenu", "setting_menu.png", [&pa = pa_] { pa.method_one(); },
        MenuKind::Ordinary, pa_.design(70, 850), 100);
    // Computed from the window size, which must be known by now. A window twice the design width
    // and 1.5 times its height gives 2.0 across and 1.5 * 0.8 = 1.2 down.
    st.screen.settings.button->setScale(st.screen.winSize.width / engine::kDesignWidth,
                                        st.screen.winSize.height / engine::kDesignHeight * 0.8f);
    st.screen.settings.button->setTag(kSettingsTag);
    // The open drop-down's home button lies under the return button; the button drawn on top
    // is offered the touch first.
    st.screen.settings.menu->setTouchPriority(engine::kMenuHandlerPriority - 1);
}

} // namespace vellora::playarea
