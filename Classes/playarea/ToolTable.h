// The fourteen salon tools as data: their buttons, the flags picking them sets, what else a pick
// does, and the sound each plays while the finger is down.
//
// The tray, the touch dispatch and the grooming step all read these tables, so a tool's flags
// are written in exactly one place.
#pragma once

#include "characters/Profiles.h"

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
};

// In the order the scene builds the buttons.
std::span<const ToolSpec> toolsInBuildOrder();
const ToolSpec& tool(ToolId id);

struct ToolSound {
    bool (*flag)(const PlayareaState&);
    const char* sound;
    bool loop;
};

// The touch-down sound: the first entry whose flag is set plays.
std::span<const ToolSound> toolSounds();

} // namespace vellora::playarea
