// The screens the game has, asked from its own navigation: every screen entry point is called
// once and the class of the screen it builds is noted. Stand-ins for screens that are not
// written yet are left out, so the monkey is asked to reach exactly the screens that exist.
#pragma once

#include <string>
#include <vector>

namespace vellora::monkey {

// Class names in navigation order (splash, home, character selection, play areas, decoration,
// gallery).
// Call with the game launched (screens load their pictures while they are built).
std::vector<std::string> existingScreens();

} // namespace vellora::monkey
