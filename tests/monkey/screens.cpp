#include "screens.h"

#include "shell/Navigation.h"

#include "engine/node.h"
#include "engine/scene.h"

#include <algorithm>
#include <functional>

namespace vellora::monkey {

std::vector<std::string> existingScreens() {
    const std::function<engine::RefPtr<engine::Scene>()> entries[] = {
        splashScene,
        homeScene,
        levelScene,
        [] { return playareaScene(1); },
        [] { return playareaScene(2); },
        [] { return playareaScene(3); },
        [] { return playareaScene(4); },
        designScene,
        galleryFromHomeScene,
    };
    std::vector<std::string> names;
    for (const auto& entry : entries) {
        const engine::RefPtr<engine::Scene> scene = entry();
        if (!scene || scene->getChildren().empty()) continue;
        const engine::Node* screen = scene->getChildren().front().get();
        const std::string name = screen->typeName();
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

} // namespace vellora::monkey
