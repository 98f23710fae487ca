// The hair-colour palette: the bottle on the colour page opens a panel of sixty swatches on two
// pages; a swatch arms the colour spray.
#pragma once

namespace engine {
class MenuItem;
}

namespace vellora::playarea {

class Playarea;

class Palette {
public:
    explicit Palette(Playarea& pa) : pa_(pa) {}

    // Button callbacks.
    void ColorBottleAction();
    void colorPrevAction();
    void colorNextAction();
    void colorCloseAction();
    void ColorSelectionAction(engine::MenuItem* swatch);

    // The spray at touch-down and in the grooming step, while a colour is armed.
    void sprayTouchDown();
    void sprayStep();

private:
    Playarea& pa_;
};

} // namespace vellora::playarea
