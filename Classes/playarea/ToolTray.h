// The tool tray along the bottom of the salon: a book of pages of tool buttons, two page arrows,
// a toggle that hides and shows the whole tray, and the picking of a tool.
//
// Contract
// - Pages are the profile's; page p (1 ... last page) places its elements at their design
//   positions, everything else of the tray is parked by HideMenu.
// - Picking a tool drops the previous pick (Stop_Button_Action), pulses the new button and sets
//   its flags; the pick survives touches, hiding and showing the tray, and ends with the next
//   pick, a page change or the shower handset being grabbed.
// - Parked elements sit at raw window positions far off-screen, so their hit tests fail.
#pragma once

#include "characters/Profiles.h"
#include "playarea/ToolTable.h"

#include "gesture/GestureRules.h"

namespace engine {
class Node;
}

namespace vellora::playarea {

class Playarea;

class ToolTray {
public:
    explicit ToolTray(Playarea& pa) : pa_(pa) {}

    // Parks every tray element of the character.
    void HideMenu();
    // Shows one page (arrows included); a page outside 1 ... last page only parks the arrows
    // and cursors.
    void Button_Display(int page);
    // After a touch: a shown tray puts its page's elements back in place; a hidden one sends
    // home whatever the touch carried out (mask brushes, the towel and the napkin).
    void putBack();
    // The toggle at the left edge: hides a shown tray, shows a hidden one on its page.
    void Button_Show_Hide_Action();
    void PreviousAction();
    void NextAction();
    // A swipe that ended low over the tray turns the page.
    void swipe(gesture::SwipeDirection direction);

    // What every tool button does (TowelAction, Mask1Action, ... by the tool table).
    void pickTool(ToolId id);
    // Drops the picked tool: clears every flag and stops every pulse.
    void Stop_Button_Action();
    void Reset_Flag();
    // The build: every hair tool's mode starts at 0.
    void resetModes();
    // The build: the tray opens on its first page.
    void openFirstPage();

    // Starts the endless swell-and-back on a picked button.
    void startPulse(engine::Node* button);
    bool isShown() const;

private:
    void place(characters::TrayItem item, engine::Vec2 at);
    engine::Node* nodeOf(characters::TrayItem item) const;
    void parkArrowsAndCursors();

    Playarea& pa_;
};

} // namespace vellora::playarea
