// The colour palette and the colour spray: opening, paging and closing the panel, choosing a
// swatch, and dyeing the strands under the finger.
#include "playarea_session.h"

#include "characters/HairPalette.h"
#include "playarea/PaletteGrid.h"

#include "engine/audio.h"

namespace vellora::playarea::testing {
namespace {

struct CharacterCase {
    int character;
    int colourPage;
};
void PrintTo(const CharacterCase& c, std::ostream* os) {
    *os << "character " << c.character;
}

// The colour page is the fifth for the boys and the fourth for the girls.
const CharacterCase kCharacters[] = {{1, 5}, {2, 5}, {3, 4}, {4, 4}};

class PaletteFixture : public ::testing::TestWithParam<CharacterCase> {
protected:
    void SetUp() override {
        p = std::make_unique<PlayareaSession>(GetParam().character);
        p->showPage(GetParam().colourPage);
    }
    PlayareaState& st() { return p->pa->st; }
    // Opens the panel and lets the double-tap time pass, as a child's next tap would.
    void open() {
        p->tapButton("colourBottleMenu");
        p->s.wait(0.3);
    }
    void choose(int colour) { p->tapButton("colourSwatchMenus[" + std::to_string(colour) + "]"); }
    engine::Vec2 swatchAt(int c) { return p->at("colourSwatchMenus[" + std::to_string(c) + "]"); }

    std::unique_ptr<PlayareaSession> p;
};

TEST_P(PaletteFixture, OpensOnPageOneTurnsToPageTwoAndClosesEverythingAway) {
    const engine::Vec2 kOff{1000000, 1000000}, kGone{10000000, 10000000};
    open();
    EXPECT_FALSE(p->pa->isTouchEnabled());
    EXPECT_EQ(p->at("paletteBackgroundMenu"), engine::Vec2(384, 512));
    EXPECT_EQ(p->at("paletteNextMenu"), engine::Vec2(692, 978));
    EXPECT_EQ(p->at("paletteCloseMenu"), engine::Vec2(692, 49));
    EXPECT_EQ(p->at("palettePrevMenu"), kGone);

    struct Place {
        int swatch;
        engine::Vec2 at;
    };
    // Corners and a middle of each page: rows run bottom to top, columns left to right.
    const Place kPage1[] = {
        {0, {117, 810}}, {4, {655, 810}}, {12, {388, 548}}, {25, {117, 165}}, {29, {655, 165}}};
    const Place kPage2[] = {{30, {117, 810}}, {37, {388, 678}}, {44, {655, 548}}, {59, {655, 165}}};
    for (const Place& s : kPage1) EXPECT_EQ(swatchAt(s.swatch), s.at) << s.swatch;
    for (const Place& s : kPage2) EXPECT_EQ(swatchAt(s.swatch), kOff) << s.swatch;

    p->tapButton("paletteNextMenu");
    EXPECT_EQ(p->at("palettePrevMenu"), engine::Vec2(76, 977));
    EXPECT_EQ(p->at("paletteNextMenu"), kGone);
    for (const Place& s : kPage2) EXPECT_EQ(swatchAt(s.swatch), s.at) << s.swatch;
    for (const Place& s : kPage1) EXPECT_EQ(swatchAt(s.swatch), kOff) << s.swatch;
    // Both pages seen: every swatch wears its own colour.
    for (int c = 0; c < kSwatchCount; ++c) {
        const characters::Rgb want = characters::kHairColours[static_cast<std::size_t>(c)];
        const engine::Color3B got =
            st().palette.colourSwatches[static_cast<std::size_t>(c)].button->getColor();
        EXPECT_EQ(got, engine::Color3B(want.r, want.g, want.b)) << c;
    }

    p->tapButton("palettePrevMenu");
    for (const Place& s : kPage1) EXPECT_EQ(swatchAt(s.swatch), s.at) << s.swatch;

    p->tapButton("paletteCloseMenu");
    EXPECT_TRUE(p->pa->isTouchEnabled());
    for (const char* part : {"paletteBackgroundMenu", "paletteNextMenu", "palettePrevMenu",
                             "paletteCloseMenu", "colourSwatchMenus[0]", "colourSwatchMenus[59]"})
        EXPECT_EQ(p->at(part), kGone) << part;
    EXPECT_EQ(st().palette.colourMode, 0) << "closing chooses nothing";
}

TEST_P(PaletteFixture, WhileOpenTheSalonTakesNoTouchAndTheWaysOutAreShut) {
    open();
    for (engine::Menu* m :
         {st().palette.colourBottle.menu, p->pa->dropDown.dropDownMenu, st().tray.prevPageButton.menu,
          st().tray.nextPageButton.menu, st().tray.trayToggle.menu, st().screen.settings.menu})
        EXPECT_FALSE(m->isEnabled()) << m->getName();
    // A swatch is armed only by its own tap; a drag across the open panel dyes nothing.
    const std::vector<int> before = st().hair.strandColour;
    p->s.drag(200, 600, 580, 700, 12);
    EXPECT_EQ(st().hair.strandColour, before);
    EXPECT_EQ(st().tray.trayPage, GetParam().colourPage);

    choose(7);
    for (engine::Menu* m :
         {st().palette.colourBottle.menu, p->pa->dropDown.dropDownMenu, st().tray.prevPageButton.menu,
          st().tray.nextPageButton.menu, st().tray.trayToggle.menu, st().screen.settings.menu})
        EXPECT_TRUE(m->isEnabled()) << m->getName();
    EXPECT_TRUE(p->pa->isTouchEnabled());
}

// The first swatch of each page lies over the return button, which the panel hides.
TEST_P(PaletteFixture, TheSwatchOverTheReturnButtonChoosesItsColourAndStaysInTheSalon) {
    for (int colour : {0, 30}) {
        open();
        if (colour >= kSwatchesPerPage) p->tapButton("paletteNextMenu");
        choose(colour);
        ASSERT_EQ(p->s.screenName(), "Playarea" + std::to_string(GetParam().character));
        EXPECT_EQ(st().palette.colourChosen[static_cast<std::size_t>(colour)], 1) << colour;
    }
}

// A swatch lies over the bottle: the second tap of a quick double tap on the bottle lands on it
// as the panel opens, and must not choose that colour.
TEST_P(PaletteFixture, AQuickDoubleTapOnTheBottleOpensThePanelAndChoosesNoColour) {
    const engine::Vec2 bottle = p->at("colourBottleMenu");
    p->s.tap(bottle.x, bottle.y);
    bool covered = false;
    for (const MenuButton& swatch : st().palette.colourSwatches)
        covered |= swatch.menu->nodeToParentTransform()
                       .applyToRect(swatch.button->boundingBox())
                       .containsPoint(bottle);
    ASSERT_TRUE(covered) << "the case needs a swatch over the bottle";

    p->s.wait(0.1);
    p->s.tap(bottle.x, bottle.y);
    EXPECT_EQ(st().palette.colourMode, 0);
    for (int c = 0; c < kSwatchCount; ++c)
        EXPECT_EQ(st().palette.colourChosen[static_cast<std::size_t>(c)], 0) << c;
    EXPECT_EQ(p->at("paletteBackgroundMenu"), engine::Vec2(384, 512)) << "the panel stays open";

    // Once the double tap is over the same swatch chooses its colour.
    p->s.wait(0.3);
    p->s.tap(bottle.x, bottle.y);
    EXPECT_EQ(st().palette.colourMode, 1);
}

INSTANTIATE_TEST_SUITE_P(Characters, PaletteFixture, ::testing::ValuesIn(kCharacters),
                         [](const auto& i) { return "character" + std::to_string(i.param.character); });

// The strands whose boxes meet the finger probe, the rule the spray dyes by.
std::vector<std::size_t> strandsUnderProbe(const PlayareaState& st) {
    std::vector<std::size_t> hit;
    for (std::size_t i = 0; i < st.hair.longStrands.size(); ++i)
        if (st.hair.longStrands[i]->boundingBox().intersectsRect(st.touch.probeDot->boundingBox()))
            hit.push_back(i);
    return hit;
}

class SprayFixture : public ::testing::Test {
protected:
    SprayFixture() : p(1) { p.showPage(5); }
    PlayareaState& st() { return p.pa->st; }
    void choose(int colour) {
        p.tapButton("colourBottleMenu");
        p.s.wait(0.3);
        if (colour >= kSwatchesPerPage) p.tapButton("paletteNextMenu");
        p.tapButton("colourSwatchMenus[" + std::to_string(colour) + "]");
    }
    PlayareaSession p;
};

TEST_F(SprayFixture, ChoosingArmsOneColourAndClosesThePanel) {
    choose(12);
    EXPECT_EQ(st().palette.colourMode, 1);
    EXPECT_TRUE(st().palette.sprayOn);
    for (int c = 0; c < kSwatchCount; ++c)
        EXPECT_EQ(st().palette.colourChosen[static_cast<std::size_t>(c)], c == 12) << c;
    EXPECT_EQ(p.at("colourSwatchMenus[12]"), engine::Vec2(10000000, 10000000));

    // Another colour replaces it; another tool (or a page turn) drops it.
    choose(45);
    for (int c = 0; c < kSwatchCount; ++c)
        EXPECT_EQ(st().palette.colourChosen[static_cast<std::size_t>(c)], c == 45) << c;
    p.tapButton("prevPageMenu");
    EXPECT_EQ(st().palette.colourMode, 0);
    EXPECT_FALSE(st().palette.sprayOn);
    EXPECT_EQ(st().palette.colourChosen[45], 0);
}

TEST_F(SprayFixture, ClosingWithTheCloseButtonKeepsWhateverWasArmed) {
    choose(3);
    p.tapButton("colourBottleMenu");
    p.tapButton("paletteCloseMenu");
    EXPECT_EQ(st().palette.colourMode, 1);
    EXPECT_EQ(st().palette.colourChosen[3], 1);
    EXPECT_TRUE(st().palette.sprayOn);
}

TEST_F(SprayFixture, DyesExactlyTheStrandsUnderTheProbeLongAndShortCurledOrNot) {
    const engine::Vec2 kCrown{391, 700};
    // Two strands that will be under the finger are curled already; one is hidden (shaved).
    p.s.down(kCrown.x, kCrown.y);
    p.s.up(kCrown.x, kCrown.y);
    const std::vector<std::size_t> under = strandsUnderProbe(st());
    ASSERT_GE(under.size(), 3u);
    st().hair.strandCurled[under[0]] = 1;
    st().hair.strandCurled[under[1]] = 1;
    st().hair.longStrands[under[2]]->setVisible(false);
    const std::vector<int> before = st().hair.strandColour;
    const float lengthBefore = st().hair.longStrands[under[1]]->getScaleY();

    choose(45);
    p.s.clearRecords();
    p.s.down(kCrown.x, kCrown.y);
    EXPECT_EQ(p.s.recordsStartingWith("audio: effect play spray.mp3 loop").size(), 1u);
    ASSERT_EQ(strandsUnderProbe(st()), under);
    for (std::size_t i = 0; i < st().hair.longStrands.size(); ++i) {
        const bool hit = std::find(under.begin(), under.end(), i) != under.end();
        const int colour = hit ? 45 : before[i];
        const bool curled = st().hair.strandCurled[i] == 1;
        EXPECT_EQ(st().hair.strandColour[i], colour) << i;
        EXPECT_EQ(st().hair.longStrands[i]->imageName(),
                  (curled ? "hair_curly" : "hair_stright") + std::to_string(colour) + "_1.png")
            << i;
        EXPECT_EQ(st().hair.shortStrands[i]->imageName(), "hair_shorthair" + std::to_string(colour) + ".png")
            << i;
    }
    EXPECT_FALSE(st().hair.longStrands[under[2]]->isVisible()) << "dyeing shows nothing that was hidden";
    EXPECT_EQ(st().hair.longStrands[under[1]]->getScaleY(), lengthBefore);
    p.s.up(kCrown.x, kCrown.y);
}

TEST_F(SprayFixture, DraggingDyesAlongThePathAndSmilesOncePerTouch) {
    choose(30);
    p.s.down(220, 560);
    EXPECT_FALSE(st().reactions.happyLatch) << "the first spray of the touch smiles";
    EXPECT_EQ(st().character.faceSprite->numberOfRunningActions(), 1u);
    for (float x = 220; x <= 560; x += 20) {
        p.s.move(x, 600);
        EXPECT_EQ(st().character.faceSprite->numberOfRunningActions(), 1u)
            << "one happy loop, not one per step";
        for (std::size_t i : strandsUnderProbe(st())) EXPECT_EQ(st().hair.strandColour[i], 30) << i;
    }
    // The return button moved away while the spray worked; touch-up brings it back.
    EXPECT_NE(p.at("settingsMenu"), engine::Vec2(70, 850));
    p.s.up(560, 600);
    EXPECT_EQ(p.at("settingsMenu"), engine::Vec2(70, 850));
    const auto dyed = std::count(st().hair.strandColour.begin(), st().hair.strandColour.end(), 30);
    EXPECT_GT(dyed, 10);
    EXPECT_LT(dyed, static_cast<long>(st().hair.strandColour.size()));

    // A drag over the tray dyes nothing.
    const std::vector<int> before = st().hair.strandColour;
    p.s.drag(100, 120, 700, 150, 10);
    EXPECT_EQ(st().hair.strandColour, before);
}

} // namespace
} // namespace vellora::playarea::testing
