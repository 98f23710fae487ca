// The hair-colour palette: the bottle on the colour page opens a panel of sixty swatches on two
// pages; a swatch closes the panel and arms the colour spray, which dyes every strand the finger
// touches until another tool is picked.
//
// Contract
// - Colour c (0 ... 59) is the swatch tagged 10000 + c, tinted with kHairColours[c], and the
//   number in every strand picture name of that colour.
// - While the panel is open the play area takes no touches of its own (its touch-down, drag and
//   touch-up stop) and the menus that could lead away (the bottle, the drop-down, the page arrows
//   and the tray toggle) are disabled; the panel's own buttons keep working. Closing undoes both.
// - Only one colour is ever armed: choosing runs Stop_Button_Action first, which clears every
//   earlier choice.
#pragma once

namespace engine {
class MenuItem;
}

namespace vellora::playarea {

class Playarea;

class Palette {
public:
    explicit Palette(Playarea& pa) : pa_(pa) {}

    // Button callbacks; each starts with the button click.
    void ColorBottleAction();
    void colorPrevAction(); // page 1
    void colorNextAction(); // page 2
    void colorCloseAction();
    // A swatch whose tag is not one of the sixty colours is ignored.
    void ColorSelectionAction(engine::MenuItem* swatch);

    // The build: no colour armed, swatch tags from the first.
    void reset();
    // The palette's share of the tray's Reset_Flag: the spray is off and no colour is chosen.
    void resetFlag();

    // The spray at touch-down and in the grooming step, while a colour is armed: strands under
    // the finger probe take the colour, and the first spray of a touch makes the face happy.
    void sprayTouchDown();
    void sprayStep();

private:
    void showPage(int page);
    void setLeadingMenusEnabled(bool on);
    void setSwatchesEnabled(bool on);
    void spray();

    Playarea& pa_;
};

} // namespace vellora::playarea
