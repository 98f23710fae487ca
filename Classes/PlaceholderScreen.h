// A stand-in for a screen that is not built yet: it names the screen it stands for (in the log,
// its node name and the scene dump) and leaves to the character selection on the back key, like
// the real in-game screens.
#pragma once

#include "engine/layer.h"
#include "engine/scene.h"

#include <string>

namespace vellora {

class PlaceholderScreen : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> scene(const std::string& standsFor);
    // Shown as the screen it stands for, so records and dumps read the same once it exists.
    const char* typeName() const override { return standsFor_.c_str(); }

    explicit PlaceholderScreen(std::string standsFor);
    bool init();
    void onBackKey() override;
    void inspectState(engine::StateWriter& out) const override;

    const std::string& standsFor() const { return standsFor_; }

private:
    std::string standsFor_;
};

} // namespace vellora
