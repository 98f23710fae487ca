// Everything a play area keeps: plain pointers to the nodes it built (the scene graph owns them)
// and the plain numbers and flags of the salon. Every collaborator of the play area reads and
// writes this one record, so the state the tools share lives in one place, under the names the
// headless dump shows.
//
// Pointers are null until the build makes their node; a node taken out of the scene has its
// pointer nulled by whoever removed it.
#pragma once

#include "playarea/ToolTable.h"

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/texture.h"

#include <array>
#include <set>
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

struct PlayareaState {
    // ---- window and touch
    MenuButton settings; // settingsButton and the menu that holds it
    engine::Sprite* photoButton = nullptr;
    engine::Vec2 touchPoint;
    engine::Size winSize;
    float designScaleX = 0;
    float designScaleY = 0;
    float lastTouchY = 0;
    // The fingers on the glass by id. The first one down leads: its drag drives the tools, and
    // what a touch leaves behind is undone only once the last finger is up.
    std::set<int> fingersDown;
    int leadFinger = -1;
    bool leadOnTrayControl = false; // the lead finger went down on one of the tray's buttons
    const char* toolLoop = nullptr; // the tool's looping sound playing for the fingers down

    // ---- backdrop and character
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
    engine::Sprite* trayShelf = nullptr;

    // ---- hair (one entry per strand)
    std::vector<engine::Sprite*> longStrands;
    std::vector<engine::Sprite*> shortStrands;

    int trayPage = 0;

    // ---- face care
    engine::Sprite* faceMask = nullptr;
    int dirt1Cleaned = 0;
    int dirt2Cleaned = 0;
    engine::Sprite* noseDrop = nullptr;
    float toolTouchY = 0;

    // ---- shower
    engine::Sprite* showerHead = nullptr;
    bool showerOn = false;
    engine::Sprite* showerPipe = nullptr;
    engine::Node* showerSpray = nullptr;

    // ---- tools: buttons indexed by ToolId, cursors and brushes, selection flags
    std::array<MenuButton, kToolCount> tools{};
    engine::Sprite* towelCursor = nullptr;
    engine::Sprite* mask1Brush = nullptr;
    engine::Sprite* mask2Brush = nullptr;
    engine::Sprite* napkinCursor = nullptr;
    engine::RefPtr<engine::Texture> hairParticleTexture;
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

    // ---- colour palette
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

    // ---- per-strand state
    std::vector<int> strandCurled;
    std::vector<int> strandColour;
    bool hairAnimPending = false;

    // ---- finger probes
    engine::Sprite* headZone = nullptr;
    engine::Sprite* largeProbeDot = nullptr;
    engine::Sprite* probeDot = nullptr;
    engine::Vec2 lastDragPoint;
    engine::Vec2 touchDownPoint;
    engine::Node* hairParticle = nullptr;

    // ---- reactions
    engine::Sprite* starSprite = nullptr;
    bool happyLatch = false;
    bool sadLatch = false;
    bool blowLatch = false;

    // ---- hair effects of the picked tool
    int combMode = 0;
    int dryerMode = 0;
    int scissorsMode = 0;
    int hairOilMode = 0;
    int curlerMode = 0;
    int straightenerMode = 0;
    int trimmerMode = 0;
    int razorMode = 0;

    std::vector<int> combGrab;
    int combGrabCount = 0;
    std::vector<float> strandAngle;

    // ---- bubbles and drops
    std::array<engine::Sprite*, kShampooBubbleCount> shampooBubbles{};
    std::array<engine::Sprite*, kFoamBubbleCount> foamBubbles{};
    std::array<engine::Sprite*, kWaterDropCount> waterDrops{};
    bool dropsPending = false;

    // ---- dress-up: indexed like the character's accessory slots
    std::vector<MenuButton> accessoryButtons;
    std::vector<engine::Sprite*> accessorySprites;
    std::vector<int> accessoryIndices;
    std::vector<engine::Sprite*> editButtons; // delete, reset, rotate left/right, zoom in/out
    int heldAccessoryTag = 0;
    int dressUpTarget = 0;
    engine::Sprite* backgroundSprite = nullptr;
    int backgroundIndex = 0;
    MenuButton backgroundButton;

    // ---- photo
    std::array<MenuButton, 2> cameraButtons{}; // bottom, top; empty for a character without them
    bool photoTaken = false;
    engine::Sprite* photoFrame = nullptr;
    engine::Sprite* flashWhite = nullptr;
    engine::Sprite* flashBlack = nullptr;
    engine::Sprite* photoSprite = nullptr;

    // ---- tray frame
    engine::Sprite* touchShield = nullptr;
    engine::Sprite* trayPipe = nullptr;
    MenuButton trayToggle;
    MenuButton prevPageButton;
    MenuButton nextPageButton;

    // The per-strand arrays sized for `strandCount` strands, all zero.
    void sizeStrands(int strandCount);
};

} // namespace vellora::playarea
