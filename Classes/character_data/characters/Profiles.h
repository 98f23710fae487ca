// The character profiles of the salon: everything that differs between the four characters who
// can sit in the chair, as plain data. The play area is written once and reads one of these; a
// fifth character is a fifth table, not new screen code.
//
// Contract
// - Positions are design units (768 x 1024, y up) unless a field says "raw": raw positions are
//   parking spots, used exactly as written.
// - Image names are the file names the texture cache loads; format strings carry one %d.
// - Every table lives for the whole process (static storage); spans point into it.
// - The hair roots are not repeated here: they come from the shared root table that the art
//   generator also draws the heads from (HairRoots.h), so the art always lies under its hair.
#pragma once

#include "characters/HairRoots.h"

#include "engine/geometry.h"

#include <cstdint>
#include <span>

namespace vellora::characters {

// Everything the tool tray can place on a page. EditButtons stands for the six dress-up edit
// buttons, which always sit at their fixed places.
enum class TrayItem : std::uint8_t {
    Towel,
    ShowerHead,
    Mask1,
    Mask1Brush,
    Mask2,
    Mask2Brush,
    Napkin,
    Shampoo,
    HairOil,
    Comb,
    Trimmer,
    Curler,
    Straightener,
    Dryer,
    Scissors,
    Foam,
    Razor,
    ColourBottle,
    CapButton,
    ShirtButton,
    GlassesButton,
    ScarfButton,
    HairbandButton,
    EarringsButton,
    EditButtons,
    BackdropButton, // changes the salon's background
    CameraButtons,  // both camera images at one place; nothing for a character without a camera
};

struct TrayPlacement {
    TrayItem item;
    engine::Vec2 at;
};

struct TrayPage {
    std::span<const TrayPlacement> items;
};

// One accessory the character can wear. Slots are listed in the order the scene creates their
// buttons and sprites: cap, shirt/dress, glasses, locket/necklace, then hairband and earrings.
enum class SlotKind : std::uint8_t { Cap, Shirt, Glasses, Neck, Hairband, Earrings };

struct AccessorySlot {
    SlotKind kind;
    const char* spriteMember; // node name: "capSprite"
    const char* indexMember;  // state name: "capIndex"
    const char* buttonMember; // node name of the tray button: "capButton"
    const char* buttonImage;  // "Btn_Cap.png"
    const char* family;       // "character1_cap_%d.png"
    const char* startImage;   // image the sprite is built with
    const char* emptyImage;   // transparent image that takes it off; null when never emptied
    int cycleLimit;           // the index wraps once it is greater than this...
    int cycleWrap;            // ...to this value; otherwise it grows by one
    engine::Vec2 home;        // where a press of its button puts it
    engine::Vec2 startRaw;    // where it is built (raw: a parking spot unless it starts shown)
    int tag;
    int z;
    bool startsShown; // the shirt or dress is worn from the start
    bool editable;    // can be grabbed and edited on the dress-up pages
};

// A two-picture reaction of the face or the eyes.
struct FramePair {
    const char* first;
    const char* second;
};

struct ReactionImages {
    FramePair blink;
    float blinkDelay;     // seconds per blink frame
    FramePair normalFace; // first == nullptr: this character has no separate normal face
    FramePair happy;
    FramePair sad;
    FramePair weird;
    FramePair blow;
};

struct PlacedImage {
    const char* image;
    engine::Vec2 at;
};

struct CharacterProfile {
    int number; // 1..4
    const char* analyticsName;

    // Face and body.
    const char* bodyImage;
    const char* faceImage;
    PlacedImage dirtMask1;
    PlacedImage dirtMask2;
    PlacedImage faceMask;
    const char* eyeImage;
    engine::Vec2 leftEye;
    engine::Vec2 rightEye;
    PlacedImage blink;
    PlacedImage headZone;
    engine::Vec2 noseDrop;     // build position, and where a wiped nose drop comes back to
    engine::Vec2 napkinTarget; // where the napkin button sends the nose drop
    engine::Vec2 touchShield;

    // Images the two mask tools put on `faceMask`.
    const char* mask1Image;
    const char* mask2Image;

    // Tray.
    std::span<const TrayPage> pages; // page p is pages[p - 1]
    int firstDressUpPage;            // the second dress-up page follows it

    // Dress-up.
    std::span<const AccessorySlot> slots;

    // Reactions.
    ReactionImages reactions;

    // The few behaviours that differ.
    bool dropDownReachable;     // the drop-down handle glides in (otherwise it stays parked)
    bool resetsI5Height;        // the build stores 0 in the shared vertical offset
    bool hasCameraButtons;      // builds the two camera buttons next to the backdrop button
    bool showerWashesFoam;      // the shower also washes foam bubbles, not only shampoo
    bool razorWipesFoam;        // the razor wipes foam bubbles before it shaves
    bool trimmerParksSettings;  // the trimmer moves the return button out of the way
    bool backdropMakesHappy;    // changing the backdrop also makes the face happy
    bool cameraHidesBothArrows; // the camera hides both page arrows (else only the previous one)
    bool cameraFixedPrintScale; // the camera print starts at 0.13 whatever the design scale

    int lastPage() const { return static_cast<int>(pages.size()); }
    bool isDressUpPage(int page) const { return page == firstDressUpPage || page == firstDressUpPage + 1; }
    // The strands: roots, runs with their rotations, start colour and the strands that start
    // hidden, from the table the head art is drawn from.
    CharacterHair hair() const { return hairOf(number); }
};

// The profile of character 1..4; any other number gives character 1's.
const CharacterProfile& profile(int character);

// The six dress-up edit buttons, the same for every character, in the order the scene builds
// them.
struct EditButton {
    const char* member; // "deleteButton"
    const char* image;
    engine::Vec2 at;
};
std::span<const EditButton> editButtons();

} // namespace vellora::characters
