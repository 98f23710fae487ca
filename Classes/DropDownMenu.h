// The drop-down menu of the in-game screens: a handle hanging above the top edge that, when
// touched, drops a column of buttons (home, back to the character selection, sound on/off) and
// pulls it up again on the next touch. The character selection and the play areas each keep one
// and configure where the handle starts, whether it bobs and which buttons show.
//
// Contract
// - build() (the screens' Action1) enables touch on the screen, adds the handle sprite and the
//   button menu to it at z-order 0 and names them "dropDownHandle", "dropDownMenu",
//   "homeButton", "levelScreenButton" and "soundButton". The screen owns the nodes; the
//   component keeps plain pointers to them and must not outlive the screen.
// - toggle(point) is the block the screen's touch-down runs with the touch point (design units,
//   y up). It returns whether the point was on the handle; it never ends the touch-down.
//   Each change first stops whatever handle and menu were doing, so a second touch during the
//   slide reverses it at once. While open the menu is drawn above the screen's other controls
//   (z 101, over the play areas' return button at z 100) and takes touches before their menus;
//   closed it is back at z 0 and the usual menu priority.
// - Where the handle stays parked (play areas of characters 1 and 2) the menu is parked with it,
//   so no banner squeeze brings it into view.
// - goto_home / goto_levelscreen / goto_sound are the buttons' callbacks; backKey() is the back
//   key of the screen (home from the character selection, the character selection from a play
//   area), logged as "Tested OK".
// - refreshSoundImage() shows "soundon.png" or "soundoff.png" as both pictures of the sound
//   button, from sound_On_Off.
#pragma once

#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"

namespace vellora {

struct DropDownConfig {
    enum class Back { Home, CharacterSelection };

    engine::Vec2 handleStart;       // where the handle sits when the screen opens
    bool bob = true;                // the handle bobs between 1100 and 1200 while closed
    bool levelScreenButton = false; // the button back to the character selection
    bool soundButtonShown = true;   // false: the sound button exists at scale 0
    float menuClosedY = 1300;       // the menu's y while closed (before I5_Height)
    Back back = Back::CharacterSelection;

    // The two screens' configurations.
    static DropDownConfig characterSelection();
    // Characters 3 and 4 bob their handle into place; characters 1 and 2 keep it parked.
    static DropDownConfig playarea(int character);
};

class DropDownMenu {
public:
    void build(engine::Layer& screen, const DropDownConfig& config);
    bool toggle(engine::Vec2 point);

    void goto_home();
    void goto_levelscreen();
    void goto_sound();
    void backKey();
    void refreshSoundImage();

    engine::Sprite* dropDownHandle = nullptr;
    engine::Menu* dropDownMenu = nullptr;
    engine::MenuItemImage* homeButton = nullptr;
    engine::MenuItemImage* levelScreenButton = nullptr; // play areas only
    engine::MenuItemImage* soundButton = nullptr;
    int dropDownOpen = 0;

private:
    void startBob();
    // Open: above every other control of the screen, in drawing and for touches; closed: z 0.
    void raiseMenu(bool open);

    DropDownConfig config_;
};

} // namespace vellora
