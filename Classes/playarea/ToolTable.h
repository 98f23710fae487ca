// The fourteen salon tools as data: their buttons, the flags picking them sets, what else a pick
// does, the sound each plays while the finger is down and how the hand holds it.
//
// The tray, the touch dispatch, the grooming step and the tool in the hand all read this table,
// so a tool's flags are written in exactly one place.
#pragma once

#include "characters/Profiles.h"

#include "engine/geometry.h"

#include <array>
#include <cstddef>
#include <span>

namespace vellora::playarea {

struct PlayareaState;
struct TrayPart;

enum class ToolId : std::uint8_t {
    Towel,
    Mask1,
    Mask2,
    Napkin,
    Scissors,
    Comb,
    HairOil,
    Curler,
    Straightener,
    Trimmer,
    Dryer,
    Shampoo,
    Razor,
    Foam,
};
inline constexpr std::size_t kToolCount = 14;

// What a pick does after the pulse and the flags.
enum class PickExtra : std::uint8_t {
    None,
    Mask1,       // the face gets the first mask picture, cleared; happy face
    Mask2,       // the face gets the second mask picture, cleared; happy face
    Napkin,      // the runny nose grows and drops a little; sad face
    StyleFrames, // the curl or straight frames are rebuilt at the next drag
    HappyFace,   // happy face
};

// What plays while the finger is down; a null file is silence.
struct ToolSound {
    const char* sound;
    bool loop;
};

// How a tool is held: the point of its picture that does the work (the tips of the blades, the
// dryer's nozzle, the bottle's spout), as an anchor in the picture as drawn (0..1, y up), and the
// turn that points that end up and to the left at the hair while the rest of the tool rests down
// and to the right, where a right hand holds it. Tools drawn with their working end on the right
// are mirrored first, so their picture stays upright once turned.
struct Grip {
    bool held; // false: nothing in the hand (face care draws its own cloth or brush)
    engine::Vec2 workingEnd;
    float rotation; // degrees, clockwise
    bool mirrored;
};

struct ToolSpec {
    ToolId id;
    const char* member;    // base of the node names: "towel" -> "towelButton", "towelMenu"
    const char* image;     // button picture
    const char* operation; // the name the button's callback goes by
    bool TrayPart::*selected;
    int TrayPart::*mode; // null: the tool has no hair effect
    PickExtra extra;
    characters::TrayItem trayItem;
    bool inPanel; // its menu lets the touch through to the play area (MenuPanel)
    ToolSound sound;
    Grip hand; // the tray picture, held this way
};

// In the order the scene builds the buttons.
std::span<const ToolSpec> toolsInBuildOrder();
const ToolSpec& tool(ToolId id);

// The picked tool: the first whose flag is set, or null. Picking clears every other tool's flag,
// so at most one is set.
const ToolSpec* pickedTool(const PlayareaState& st);

// The two sounds and the one held picture that belong to no tool: the running shower, and the
// colour spray with its bottle.
inline constexpr ToolSound kShowerSound{"Shower.m4a", true};
inline constexpr ToolSound kSpraySound{"spray.mp3", true};
inline constexpr const char* kSprayBottle = "Btn_Color0_Bottle.png";
inline constexpr Grip kSprayGrip{true, {0.5f, 0.96f}, -35, false};

} // namespace vellora::playarea
