/*
 * Keeps a global pointer to the newest Application, cleared only when that one is destroyed.
 */
#include "engine/application.h"

namespace engine {

namespace {
Application* instance = nullptr;
}

Application::Application() {
    instance = this;
}

Application::~Application() {
    if (instance == this) instance = nullptr;
}

Application* Application::get() {
    return instance;
}

} // namespace engine
