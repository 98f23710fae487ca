/*
 * Builds a short stub and a long strand on each root of the profile's table, then keeps their
 * pictures, tints and angles in step with the per-strand arrays in the playarea's state. Those
 * arrays hold plain pointers, so the nodes live through being children of the playarea. File names
 * are derived from a strand's colour and curled flag, which must therefore be written before a
 * picture is asked for. Styling and washing code changes the same arrays, and relies on the
 * recorded angle that is set here.
 */
#include "playarea/HairField.h"

#include "playarea/Playarea.h"

#include "engine/sprite.h"
#include "engine/texture_cache.h"

namespace vellora::playarea {

std::string straightStrandImage(int colour) {
    return "hair_stright" + std::to_string(colour) + "_1.png";
}
std::string curledStrandImage(int colour) {
    return "hair_curly" + std::to_string(colour) + "_1.png";
}
std::string shortStrandImage(int colour) {
    return "hair_shorthair" + std::to_string(colour) + ".png";
}

// Depends only on the stored colour and curled flag, not on the frame being shown: colour 2 with
// the flag set gives "hair_curly2_1.png".
std::string HairField::restingImage(int i) const {
    const auto index = static_cast<std::size_t>(i);
    const int colour = pa_.st.hair.strandColour[index];
    return pa_.st.hair.strandCurled[index] ? curledStrandImage(colour) : straightStrandImage(colour);
}

std::string HairField::shortImage(int i) const {
    return shortStrandImage(pa_.st.hair.strandColour[static_cast<std::size_t>(i)]);
}

namespace {

// Stub and long strand both take their place from here, so the two share one root on the scaled
// screen.
engine::Vec2 rootOf(const Playarea& pa, int i) {
    const characters::RootPoint r = pa.profile().hair().roots[static_cast<std::size_t>(i)];
    return pa.design(static_cast<float>(r.x), static_cast<float>(r.y));
}

// A negative hiddenFrom hides nothing; a value of 20 hides strand 20 and every later one.
bool startsHidden(const characters::CharacterHair& hair, int i) {
    return hair.hiddenFrom >= 0 && i >= hair.hiddenFrom;
}

} // namespace

void HairField::setCharacterShortHair() {
    PlayareaState& st = pa_.st;
    const characters::CharacterHair hair = pa_.profile().hair();
    const int n = hair.strandCount();
    // Every stub starts from colour 0, then takes the character's start colour.
    engine::RefPtr<engine::Texture> first = engine::TextureCache::get().addImage(shortStrandImage(0));
    // With start colour 0 the texture already loaded is reused, and the second pass changes no
    // picture.
    engine::RefPtr<engine::Texture> start =
        hair.startColour != 0 ? engine::TextureCache::get().addImage(shortStrandImage(hair.startColour))
                              : first;
    for (int i = 0; i < n; ++i) {
        engine::RefPtr<engine::Sprite> stub = engine::Sprite::createWithTexture(first);
        stub->setName("shortStrands[" + std::to_string(i) + "]");
        stub->setPosition(rootOf(pa_, i));
        stub->setScale(st.screen.designScaleX, st.screen.designScaleY);
        pa_.addChild(stub, 0);
        st.hair.shortStrands[static_cast<std::size_t>(i)] = stub.get();
    }
    for (int i = 0; i < n; ++i) {
        engine::Sprite* stub = st.hair.shortStrands[static_cast<std::size_t>(i)];
        if (hair.startColour != 0) stub->setTexture(start);
        // A hidden stub is still created and stored, so indexes keep matching the root table.
        if (startsHidden(hair, i)) stub->setVisible(false);
    }
}

void HairField::setCharacterHair() {
    PlayareaState& st = pa_.st;
    const characters::CharacterHair hair = pa_.profile().hair();
    const int n = hair.strandCount();
    const int number = pa_.profile().number;
    engine::RefPtr<engine::Texture> first = engine::TextureCache::get().addImage(straightStrandImage(0));
    for (int i = 0; i < n; ++i) {
        engine::RefPtr<engine::Sprite> strand = engine::Sprite::createWithTexture(first);
        strand->setName("longStrands[" + std::to_string(i) + "]");
        // Anchoring at the bottom middle makes rotation swing the strand about its root, and
        // vertical scaling lengthen it away from the root.
        strand->setAnchorPoint({0.5f, 0});
        strand->setRotation(characters::rootRotation(number, i));
        strand->setFlipX(false);
        strand->setFlipY(false);
        strand->setPosition(rootOf(pa_, i));
        strand->setScale(st.screen.designScaleX, st.screen.designScaleY);
        pa_.addChild(strand, 0);
        st.hair.longStrands[static_cast<std::size_t>(i)] = strand.get();
    }
    engine::RefPtr<engine::Texture> start =
        hair.startColour != 0 ? engine::TextureCache::get().addImage(straightStrandImage(hair.startColour))
                              : first;
    for (int i = 0; i < n; ++i) {
        const auto index = static_cast<std::size_t>(i);
        engine::Sprite* strand = st.hair.longStrands[index];
        if (hair.startColour != 0) {
            strand->setTexture(start);
            // The colour must be stored along with the texture, or the next restingImage() would
            // name a picture of another colour. For start colour 0 the stored entry is left alone.
            st.hair.strandColour[index] = hair.startColour;
        }
        // combStep() turns a strand by the difference from this recorded angle, so it has to start
        // out equal to the real rotation.
        st.hair.strandAngle[index] = strand->getRotation();
        if (startsHidden(hair, i)) strand->setVisible(false);
    }
}

void HairField::stopAllStrandActions() {
    for (engine::Sprite* s : pa_.st.hair.longStrands)
        if (s) s->stopAllActions();
}

// Strand i must have a long strand, while its stub may be missing. Rotation and recorded angle
// change together so that a later comb stroke starts from 180.
void HairField::wet(std::size_t i) {
    PlayareaState& st = pa_.st;
    constexpr float kWetHairRotation = 180; // wet strands hang straight down
    st.hair.longStrands[i]->setRotation(kWetHairRotation);
    st.hair.strandAngle[i] = kWetHairRotation;
    st.hair.longStrands[i]->setColor(kWetHairTint);
    if (st.hair.shortStrands[i]) st.hair.shortStrands[i]->setColor(kWetHairTint);
}

void HairField::dye(std::size_t i, int colour) {
    PlayareaState& st = pa_.st;
    // Comes first because restingImage() and shortImage() read the colour back from the state. The
    // curled flag is untouched, so curled hair stays curled in its new colour.
    st.hair.strandColour[i] = colour;
    engine::TextureCache& cache = engine::TextureCache::get();
    const int strand = static_cast<int>(i);
    st.hair.longStrands[i]->setDisplayFrame(cache.addImage(restingImage(strand)));
    if (st.hair.shortStrands[i]) st.hair.shortStrands[i]->setDisplayFrame(cache.addImage(shortImage(strand)));
}

// The boxes are upright rectangles, so a slanted strand can count as touched where its box, but
// not its picture, meets the probe.
bool HairField::underFinger(std::size_t i) const {
    const engine::Sprite* probe = pa_.st.touch.probeDot;
    const engine::Sprite* strand = pa_.st.hair.longStrands[i];
    return probe && strand && probe->boundingBox().intersectsRect(strand->boundingBox());
}

} // namespace vellora::playarea
