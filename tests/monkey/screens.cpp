/*
 * Builds each listed scene once, reads the type name of its first child and lets the scene go
 * again, collecting the names in list order.
 */
#include "screens.h"

#include "shell/Navigation.h"

#include "engine/node.h"
#include "engine/scene.h"

#include <algorithm>
#include <functional>

namespace vellora::monkey {

std::vector<std::string> existingScreens() {
    const std::function<engine::RefPtr<engine::Scene>()> entries[] = {
        shell::splashScene,
        shell::homeScene,
        shell::levelScene,
        [] { return shell::playareaScene(1); },
        [] { return shell::playareaScene(2); },
        [] { return shell::playareaScene(3); },
        [] { return shell::playareaScene(4); },
        shell::designScene,
        shell::galleryFromHomeScene,
    };
    std::vector<std::string> names;
    for (const auto& entry : entries) {
        const engine::RefPtr<engine::Scene> scene = entry();
        // A null scene or one without children has no screen to name, and front() on an empty list
        // would be undefined.
        if (!scene || scene->getChildren().empty()) continue;
        const engine::Node* screen = scene->getChildren().front().get();
        const std::string name = screen->typeName();
        // Entries whose screens share a class give one name; the search keeps the order of first
        // appearance.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

} // namespace vellora::monkey
