// Where unused elements wait: raw window positions far outside the screen. A parked element
// stays in the scene with its z-order; its hit tests simply never succeed.
#pragma once

#include "engine/geometry.h"

namespace vellora::playarea {

inline constexpr engine::Vec2 kParkTray{10000, 10000};        // tray elements, probes, bubbles
inline constexpr engine::Vec2 kParkTowelMenu{100000, 100000}; // the towel's own spot
inline constexpr engine::Vec2 kParkBackdrop{10000000, 10000000};
inline constexpr engine::Vec2 kParkPhotoButton{500000, 51000};
// The return button's menu goes to this design position while a tool works or the photo is taken.
inline constexpr engine::Vec2 kParkSettingsDesign{100000000, 100000000};

} // namespace vellora::playarea
