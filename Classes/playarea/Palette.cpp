/*
 * Opens the colour panel by moving its parts from far outside the screen into place, and dyes
 * strands in the colour picked there. ColorBottleAction shuts off the layer's own touches and lays
 * out page 1, and the arrows swap pages through showPage. A swatch tap raises that colour's flag
 * in the shared palette state and closes the panel. From then on spray reads the flags at
 * touch-down and on each grooming step, until resetFlag clears them.
 */
#include "playarea/Palette.h"

#include "characters/HairPalette.h"
#include "playarea/PaletteGrid.h"
#include "playarea/Playarea.h"
#include "shell/Globals.h"

#include "gesture/GestureRules.h"

#include "engine/audio.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"

namespace vellora::playarea {
namespace {

// Where the panel's parts wait while it is closed, and a page's unused arrow and swatches.
constexpr engine::Vec2 kParkPanel{10000000, 10000000};
constexpr engine::Vec2 kParkOtherPage{1000000, 1000000};

// Design units. The arrows get shell::I5_Height added to y wherever they are placed, as the
// swatches do; the close button is placed without it.
constexpr engine::Vec2 kNextAt{692, 978};
constexpr engine::Vec2 kPrevAt{76, 977};
constexpr engine::Vec2 kCloseAt{692, 49};

// A swatch lies over the bottle: the second tap of a double tap on the bottle would land on it
// as the panel opens. The swatches take touches once a double tap is over.
constexpr const char* kSwatchesReady = "colourSwatchesReady";

void click() {
    engine::audio().playEffect("BtnpressSound.mp3", false);
}

void place(const MenuButton& b, engine::Vec2 at) {
    if (b.menu) b.menu->setPosition(at);
}

// Compares bounding boxes, not drawn shapes. A missing node overlaps nothing, so a strand slot
// that is still null is passed over.
bool overlaps(const engine::Node* a, const engine::Node* b) {
    return a && b && a->boundingBox().intersectsRect(b->boundingBox());
}

} // namespace

// The return button is shut too: it lies under the bottom-left swatch of each page, hidden by
// the panel, and a tap meant for that colour would otherwise leave the salon.
void Palette::setLeadingMenusEnabled(bool on) {
    PlayareaState& st = pa_.st;
    for (engine::Menu* m :
         {st.palette.colourBottle.menu, pa_.dropDown.dropDownMenu, st.tray.prevPageButton.menu,
          st.tray.nextPageButton.menu, st.tray.trayToggle.menu, st.screen.settings.menu})
        if (m) m->setEnabled(on);
}

void Palette::ColorBottleAction() {
    click();
    PlayareaState& st = pa_.st;
    pa_.setTouchEnabled(false);
    setLeadingMenusEnabled(false);
    place(st.palette.paletteBackground, {st.screen.winSize.width * 0.5f, st.screen.winSize.height * 0.5f});
    place(st.palette.paletteNext, pa_.design(kNextAt.x, kNextAt.y + shell::I5_Height));
    place(st.palette.paletteClose, pa_.design(kCloseAt));
    // Page 1 is laid out by the previous arrow's own callback, which also parks that arrow, so the
    // panel opens on page 1 whichever page was showing when it closed.
    colorPrevAction();
    setSwatchesEnabled(false);
    pa_.scheduleOnce(
        kSwatchesReady, [this](float) { setSwatchesEnabled(true); },
        static_cast<float>(gesture::kTapResolveDelay));
}

void Palette::setSwatchesEnabled(bool on) {
    for (const MenuButton& swatch : pa_.st.palette.colourSwatches)
        if (swatch.menu) swatch.menu->setEnabled(on);
}

// Visits all sixty swatches each time, because both pages use the same grid places and the other
// page's swatches must be moved away. Any page other than 1 counts as page 2.
void Palette::showPage(int page) {
    PlayareaState& st = pa_.st;
    const SwatchRun shown = swatchesShownOn(page);
    const SwatchRun tinted = swatchesTintedOn(page);
    for (int c = 0; c < kSwatchCount; ++c) {
        const MenuButton& swatch = st.palette.colourSwatches[static_cast<std::size_t>(c)];
        if (shown.contains(c)) {
            const engine::Vec2 at = swatchGridPlace(c);
            place(swatch, pa_.design(at.x, at.y + shell::I5_Height));
        } else {
            place(swatch, kParkOtherPage);
        }
        // Tinting does not depend on being shown: swatch 30 is parked on page 1 but tinted there,
        // and page 2 places it while tinting only 31 to 59.
        if (tinted.contains(c) && swatch.button) {
            const characters::Rgb tint = characters::kHairColours[static_cast<std::size_t>(c)];
            swatch.button->setColor({tint.r, tint.g, tint.b});
        }
    }
}

void Palette::colorPrevAction() {
    click();
    PlayareaState& st = pa_.st;
    place(st.palette.paletteNext, pa_.design(kNextAt.x, kNextAt.y + shell::I5_Height));
    place(st.palette.palettePrev, kParkPanel);
    showPage(1);
}

void Palette::colorNextAction() {
    click();
    PlayareaState& st = pa_.st;
    place(st.palette.palettePrev, pa_.design(kPrevAt.x, kPrevAt.y + shell::I5_Height));
    place(st.palette.paletteNext, kParkPanel);
    showPage(2);
}

void Palette::colorCloseAction() {
    click();
    PlayareaState& st = pa_.st;
    for (const MenuButton& swatch : st.palette.colourSwatches) place(swatch, kParkPanel);
    for (const MenuButton* b : {&st.palette.paletteBackground, &st.palette.paletteNext,
                                &st.palette.palettePrev, &st.palette.paletteClose})
        place(*b, kParkPanel);
    pa_.setTouchEnabled(true);
    setLeadingMenusEnabled(true);
    // The panel can close before the double-tap delay has run out, so the pending timer is dropped
    // and the swatches are enabled here instead.
    pa_.unschedule(kSwatchesReady);
    setSwatchesEnabled(true);
}

void Palette::ColorSelectionAction(engine::MenuItem* swatch) {
    click();
    if (!swatch) return;
    // The tag carries the colour: 10042 gives 42. The range check below keeps the result a valid
    // index into colourChosen.
    const int colour = swatch->getTag() - kFirstSwatchTag;
    if (colour < 0 || colour >= kSwatchCount) return;
    PlayareaState& st = pa_.st;
    // Has to come before the new flag is set, since it clears every earlier choice and would wipe
    // this one too.
    pa_.tray.Stop_Button_Action();
    st.palette.colourChosen[static_cast<std::size_t>(colour)] = 1;
    st.palette.colourMode = 1;
    colorCloseAction();
    st.palette.sprayOn = true;
}

void Palette::spray() {
    PlayareaState& st = pa_.st;
    for (int c = 0; c < kSwatchCount; ++c) {
        // At most one flag is 1, so the strands are walked once at most. The happy reaction comes
        // before the overlap test and needs no strand under the finger.
        if (st.palette.colourChosen[static_cast<std::size_t>(c)] != 1) continue;
        pa_.reactions.once(st.reactions.happyLatch, &Reactions::HappyAnimation);
        // Hidden strands count too: they show the new colour when hair oil brings them back.
        for (std::size_t i = 0; i < st.hair.longStrands.size(); ++i)
            if (overlaps(st.hair.longStrands[i], st.touch.probeDot)) pa_.hair.dye(i, c);
    }
}

void Palette::sprayTouchDown() {
    spray();
}

void Palette::sprayStep() {
    pa_.parkSettingsMenu();
    spray();
}

void Palette::reset() {
    pa_.st.palette.colourMode = 0;
    // The same base that ColorSelectionAction subtracts; the two must stay equal or taps would
    // pick the wrong colour.
    pa_.st.palette.nextSwatchTag = kFirstSwatchTag;
}

void Palette::resetFlag() {
    PlayareaState& st = pa_.st;
    st.palette.sprayOn = false;
    st.palette.colourMode = 0;
    st.palette.colourChosen.fill(0);
}

} // namespace vellora::playarea
