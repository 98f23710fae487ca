// Everything a play area keeps: plain pointers to the nodes it built (the scene graph owns them)
// and the plain numbers and flags of the salon, in one part per collaborator that writes them
// (the tray's part, the hair's, the palette's, ...). Members keep the game's own names; the part
// only says who owns them: st.tray.trayPage, st.hair.longStrands.
//
// Each part lists its plain values once, in `values(f)`, calling f(name, value) for each; the
// headless dump writes exactly what the parts list, so a value added to a part and to its list
// shows in the dump under its own name. Node pointers are not values and are not listed.
//
// Pointers are null until the build makes their node: the scene builder sets every part's node
// pointers once, at the build; after that a part is written only by the collaborator it names. A
// node taken out of the scene has its pointer nulled by whoever removed it.
#pragma once

#include "playarea/ToolTable.h"

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/texture.h"

#include <array>
#include <set>
#include <string_view>
#include <vector>

namespace engine {
class Node;
class Sprite;
class Menu;
class MenuItemImage;
class Action;
} // namespace engine

namespace vellora::playarea {

inline constexpr int kSwatchCount = 60;
inline constexpr int kShampooBubbleCount = 45;
inline constexpr int kFoamBubbleCount = 33;
inline constexpr int kWaterDropCount = 60;
inline constexpr int kFirstSwatchTag = 10000;

// A button alone in its own menu, the way the tray holds every button.
struct MenuButton {
    engine::MenuItemImage* button = nullptr;
    engine::Menu* menu = nullptr;
};

// Lists a member under its own name, so a listed name can never differ from the member's.
#define VELLORA_VALUE(member) f(#member, member)

// The window and the two buttons round the salon (Playarea, SceneBuilder).
struct ScreenPart {
    MenuButton settings; // settingsButton and the menu that holds it
    engine::Sprite* photoButton = nullptr;
    engine::Size winSize;
    float designScaleX = 0;
    float designScaleY = 0;

    template <class F> void values(F&& f) const {
        VELLORA_VALUE(winSize);
        VELLORA_VALUE(designScaleX);
        VELLORA_VALUE(designScaleY);
    }
};

// Where the finger is and the invisible probes that follow it (the touch spine: the play area's
// touch callbacks, TouchDispatch, GroomingStep).
struct TouchPart {
    engine::Vec2 touchPoint;
    float lastTouchY = 0;
    float toolTouchY = 0;
    engine::Vec2 lastDragPoint;
    engine::Vec2 touchDownPoint;
    engine::Sprite* headZone = nullptr;
    engine::Sprite* largeProbeDot = nullptr;
    engine::Sprite* probeDot = nullptr;
    // The fingers on the glass by id. The first one down leads: its drag drives the tools, and
    // what a touch leaves behind is undone only once the last finger is up.
    std::set<int> fingersDown;
    int leadFinger = -1;
    bool leadOnTrayControl = false; // the lead finger went down on one of the tray's buttons
    const char* toolLoop = nullptr; // the tool's looping sound playing for the fingers down

    template <class F> void values(F&& f) const {
        VELLORA_VALUE(touchPoint);
        VELLORA_VALUE(lastTouchY);
        VELLORA_VALUE(toolTouchY);
        VELLORA_VALUE(lastDragPoint);
        VELLORA_VALUE(touchDownPoint);
    }
};

// The backdrop and the character as built (SceneBuilder; the reactions change their pictures).
struct CharacterPart {
    engine::Sprite* tiltBackground = nullptr;
    engine::Sprite* salonBackground = nullptr;
    engine::Sprite* chairSprite = nullptr;
    engine::Sprite* bodySprite = nullptr;
    engine::Sprite* faceSprite = nullptr;
    engine::Sprite* leftEye = nullptr;
    engine::Sprite* rightEye = nullptr;
    engine::Sprite* dirtMask1 = nullptr;
    engine::Sprite* dirtMask2 = nullptr;
    engine::Sprite* blinkSprite = nullptr;

    template <class F> void values(F&&) const {}
};

// The tool tray: its frame and pages, the tool buttons (indexed by ToolId), the cursors and
// brushes, and the tool flags its picks set and Reset_Flag clears (ToolTray).
struct TrayPart {
    engine::Sprite* trayShelf = nullptr;
    int trayPage = 0;
    std::array<MenuButton, kToolCount> tools{};
    engine::Sprite* towelCursor = nullptr;
    engine::Sprite* mask1Brush = nullptr;
    engine::Sprite* mask2Brush = nullptr;
    engine::Sprite* napkinCursor = nullptr;
    engine::Sprite* touchShield = nullptr;
    engine::Sprite* trayPipe = nullptr;
    MenuButton trayToggle;
    MenuButton prevPageButton;
    MenuButton nextPageButton;

    bool towelSelected = false;
    bool mask1Selected = false;
    bool mask2Selected = false;
    bool napkinSelected = false;
    bool scissorsSelected = false;
    bool combSelected = false;
    bool hairOilSelected = false;
    bool curlerSelected = false;
    bool straightenerSelected = false;
    bool trimmerSelected = false;
    bool dryerSelected = false;
    bool shampooSelected = false;
    bool razorSelected = false;
    bool foamSelected = false;

    // The hair effect of the picked tool.
    int combMode = 0;
    int dryerMode = 0;
    int scissorsMode = 0;
    int hairOilMode = 0;
    int curlerMode = 0;
    int straightenerMode = 0;
    int trimmerMode = 0;
    int razorMode = 0;

    template <class F> void values(F&& f) const {
        VELLORA_VALUE(trayPage);
        VELLORA_VALUE(towelSelected);
        VELLORA_VALUE(mask1Selected);
        VELLORA_VALUE(mask2Selected);
        VELLORA_VALUE(napkinSelected);
        VELLORA_VALUE(scissorsSelected);
        VELLORA_VALUE(combSelected);
        VELLORA_VALUE(hairOilSelected);
        VELLORA_VALUE(curlerSelected);
        VELLORA_VALUE(straightenerSelected);
        VELLORA_VALUE(trimmerSelected);
        VELLORA_VALUE(dryerSelected);
        VELLORA_VALUE(shampooSelected);
        VELLORA_VALUE(razorSelected);
        VELLORA_VALUE(foamSelected);
        VELLORA_VALUE(combMode);
        VELLORA_VALUE(dryerMode);
        VELLORA_VALUE(scissorsMode);
        VELLORA_VALUE(hairOilMode);
        VELLORA_VALUE(curlerMode);
        VELLORA_VALUE(straightenerMode);
        VELLORA_VALUE(trimmerMode);
        VELLORA_VALUE(razorMode);
    }
};

// The strands, one entry per strand, and what the hair tools keep between steps (HairField,
// HairTools, HairStyling).
struct HairPart {
    std::vector<engine::Sprite*> longStrands;
    std::vector<engine::Sprite*> shortStrands;
    std::vector<int> strandCurled;
    std::vector<int> strandColour;
    std::vector<float> strandAngle;
    bool hairAnimPending = false;
    std::vector<int> combGrab;
    int combGrabCount = 0;
    engine::RefPtr<engine::Texture> hairParticleTexture;
    engine::Node* hairParticle = nullptr;

    // The per-strand arrays sized for `strandCount` strands, all zero.
    void sizeStrands(int strandCount);

    template <class F> void values(F&& f) const {
        VELLORA_VALUE(strandColour);
        VELLORA_VALUE(strandCurled);
        VELLORA_VALUE(strandAngle);
        VELLORA_VALUE(hairAnimPending);
        VELLORA_VALUE(combGrab);
        VELLORA_VALUE(combGrabCount);
    }
};

// Face care (FaceCare).
struct FacePart {
    engine::Sprite* faceMask = nullptr;
    int dirt1Cleaned = 0;
    int dirt2Cleaned = 0;
    engine::Sprite* noseDrop = nullptr;

    template <class F> void values(F&& f) const {
        VELLORA_VALUE(dirt1Cleaned);
        VELLORA_VALUE(dirt2Cleaned);
    }
};

// The shower, the bubbles and the drops (Washing; the tray's Reset_Flag lets the handset go
// through Washing::resetFlag).
struct WashingPart {
    engine::Sprite* showerHead = nullptr;
    bool showerOn = false;
    engine::Sprite* showerPipe = nullptr;
    engine::Node* showerSpray = nullptr;
    std::array<engine::Sprite*, kShampooBubbleCount> shampooBubbles{};
    std::array<engine::Sprite*, kFoamBubbleCount> foamBubbles{};
    std::array<engine::Sprite*, kWaterDropCount> waterDrops{};
    bool dropsPending = false;

    template <class F> void values(F&& f) const {
        VELLORA_VALUE(showerOn);
        VELLORA_VALUE(dropsPending);
    }
};

// The colour palette and the spray (Palette).
struct PalettePart {
    MenuButton paletteBackground;
    MenuButton colourBottle;
    std::array<MenuButton, kSwatchCount> colourSwatches{};
    MenuButton paletteNext;
    MenuButton palettePrev;
    MenuButton paletteClose;
    int nextSwatchTag = 0;
    bool sprayOn = false;
    int colourMode = 0;
    std::array<int, kSwatchCount> colourChosen{};

    template <class F> void values(F&& f) const {
        VELLORA_VALUE(nextSwatchTag);
        VELLORA_VALUE(sprayOn);
        VELLORA_VALUE(colourMode);
        VELLORA_VALUE(colourChosen);
    }
};

// The sparkle and the once-per-touch latches (Reactions).
struct ReactionsPart {
    engine::Sprite* starSprite = nullptr;
    bool happyLatch = false;
    bool sadLatch = false;
    bool blowLatch = false;

    template <class F> void values(F&& f) const {
        VELLORA_VALUE(happyLatch);
        VELLORA_VALUE(sadLatch);
        VELLORA_VALUE(blowLatch);
    }
};

// Dress-up, indexed like the character's accessory slots, and the backdrop (DressUp). The
// accessory indices show in the dump under their slots' names (capIndex, ...), which only the
// character's profile knows, so the play area writes them.
struct DressUpPart {
    std::vector<MenuButton> accessoryButtons;
    std::vector<engine::Sprite*> accessorySprites;
    std::vector<int> accessoryIndices;
    std::vector<engine::Sprite*> editButtons; // delete, reset, rotate left/right, zoom in/out
    int heldAccessoryTag = 0;
    int dressUpTarget = 0;
    engine::Sprite* backgroundSprite = nullptr;
    int backgroundIndex = 0;
    MenuButton backgroundButton;

    template <class F> void values(F&& f) const {
        VELLORA_VALUE(heldAccessoryTag);
        VELLORA_VALUE(dressUpTarget);
        VELLORA_VALUE(backgroundIndex);
    }
};

// The camera and its print (PhotoStep, Camera).
struct PhotoPart {
    std::array<MenuButton, 2> cameraButtons{}; // bottom, top; empty for a character without them
    bool photoTaken = false;
    engine::Sprite* photoFrame = nullptr;
    engine::Sprite* flashWhite = nullptr;
    engine::Sprite* flashBlack = nullptr;
    engine::Sprite* photoSprite = nullptr;

    template <class F> void values(F&& f) const { VELLORA_VALUE(photoTaken); }
};

#undef VELLORA_VALUE

struct PlayareaState {
    ScreenPart screen;
    TouchPart touch;
    CharacterPart character;
    TrayPart tray;
    HairPart hair;
    FacePart face;
    WashingPart washing;
    PalettePart palette;
    ReactionsPart reactions;
    DressUpPart dressUp;
    PhotoPart photo;

    // Every part's values, part by part.
    template <class F> void values(F&& f) const {
        screen.values(f);
        touch.values(f);
        character.values(f);
        tray.values(f);
        hair.values(f);
        face.values(f);
        washing.values(f);
        palette.values(f);
        reactions.values(f);
        dressUp.values(f);
        photo.values(f);
    }
};

} // namespace vellora::playarea
