// The decoration screen's fixed layout: images, tags and design-space places of everything it
// builds. Positions are design units (768 x 1024, y up).
#pragma once

#include "engine/geometry.h"

namespace vellora::design {

inline constexpr float kPhotoRaise = 50;      // the photo sits 50 units above the centre
inline constexpr float kPhotoStretchY = 1.3f; // and is stretched upwards only

inline constexpr const char* kBrushImage = "Main_Brush_%d.png"; // 1..12
inline constexpr int kBrushCount = 12;

inline constexpr const char* kMainPanel = "Mainpanel.png";
inline constexpr const char* kLowerPanel = "panel_down.png";
inline constexpr float kPanelScaleX = 1.2f, kPanelScaleY = 1.15f;
inline constexpr float kMainPanelX = 384, kMainPanelY = 64;
inline constexpr float kLowerPanelX = 384, kLowerPanelY = 189;

inline constexpr const char* kHomeImage = "Home_More.png";
inline constexpr float kHomeX = 680, kHomeY = 750 + 50;
inline constexpr int kHomeZ = 10;

// The undo button, mirrored across from the home button.
inline constexpr const char* kUndoImage = "Undo_Button.png";
inline constexpr float kUndoX = engine::kDesignWidth - kHomeX, kUndoY = kHomeY;

// The gallery button, above the home button in the top corner, which no other control uses.
inline constexpr const char* kGalleryImage = "Gallery_Button.png";
inline constexpr float kGalleryX = kHomeX, kGalleryY = kHomeY + 125;

inline constexpr const char* kEraserImage = "eraser.png";
inline constexpr const char* kMulticolourImage = "multicolor.png";
inline constexpr const char* kPencilBackImage = "pencil-icon01.png";  // tinted, drawn under
inline constexpr const char* kPencilFrontImage = "pencil-icon02.png"; // the touchable outline

inline constexpr const char* kTabImage = "Mainpanel_%d_paint.png"; // 1..5
inline constexpr int kTabCount = 5;
inline constexpr float kTabGap = 35; // design units between tabs
inline constexpr float kTabY = 65;

inline constexpr const char* kStickerImages[2] = {"Category1_Clip_Art_%d.png", "Category2_Clip_Art_%d.png"};
inline constexpr int kStickersPerCategory = 10;

// Every strip is created the same way: a 10-unit gap, its row centred on y 190.
inline constexpr float kStripGap = 10;
inline constexpr float kStripX = 100, kStripY = 190;

// Item tags: the callbacks find out which item was pressed from these.
inline constexpr int kTabTagBase = 100;                 // 101..105
inline constexpr int kBrushTagBase = 1000;              // 1001..1012
inline constexpr int kPencilTagBase = 2000;             // 2001..2024 (the touchable strip)
inline constexpr int kStickerTagBase[2] = {3000, 4000}; // 3001..3010, 4001..4010

enum Tab { kPaintTab = 101, kBrushTab = 102, kStickers1Tab = 103, kStickers2Tab = 104, kClearTab = 105 };

// Stickers are found again by tag: 999999, 1000000, ... in the order they were made.
inline constexpr int kFirstStickerTag = 999999;
inline constexpr float kStickerGlideX = 370, kStickerGlideY = 450;
inline constexpr float kStickerGlideSeconds = 0.5f;
// The clear tab sends stickers out of the way, far beyond any touch.
inline constexpr float kClearedStickerX = 54665464.0f, kClearedStickerY = 6465465856.0f;

// A pressed pencil hops: up 25 units in 0.15 s with a 15-unit arc, then straight back.
inline constexpr float kHopSeconds = 0.15f, kHopRise = 25, kHopHeight = 15;

inline constexpr const char* kButtonSound = "Button.m4a";
inline constexpr const char* kAnalyticsScreen = "Vellora_Design";

} // namespace vellora::design
