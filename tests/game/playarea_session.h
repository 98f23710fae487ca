// A headless game session opened on one character's play area, with the few look-ups the
// play-area scenarios share.
#pragma once

#include "navigation/GameEntry.h"
#include "playarea/Playarea.h"
#include "shell/Navigation.h"

#include "game_session.h"

#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace vellora::playarea::testing {

class PlayareaSession {
public:
    explicit PlayareaSession(int character) : s(navigation::gameEntry(), testsupport::gameOptions()) {
        shell::goTo(shell::playareaScene(character));
        s.frames(1);
        pa = dynamic_cast<Playarea*>(s.screen());
    }

    engine::Node* node(const std::string& name) const { return s.find(name); }
    engine::Vec2 at(const std::string& name) const {
        engine::Node* n = node(name);
        return n ? n->getPosition() : engine::Vec2{-1, -1};
    }
    // Where a button in its own menu shows on screen.
    void tapButton(const std::string& menuName) {
        const engine::Vec2 p = at(menuName);
        s.tap(p.x, p.y);
    }
    int countRecords(const std::string& prefix) const {
        return static_cast<int>(s.recordsStartingWith(prefix).size());
    }
    // Turns pages with the arrows until `page` shows.
    void showPage(int page) {
        while (pa->st.tray.trayPage < page) tapButton("nextPageMenu");
        while (pa->st.tray.trayPage > page) tapButton("prevPageMenu");
    }

    engine::headless::Session s;
    Playarea* pa = nullptr;
};

inline constexpr engine::Vec2 kParked{10000, 10000};
inline constexpr engine::Vec2 kOnTheHead{384, 700};

} // namespace vellora::playarea::testing
