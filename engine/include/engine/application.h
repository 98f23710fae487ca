// Application: the game's delegate for launch and pause, called by the platform layer.
//
// Contract
// - The game derives one Application and creates it once; its constructor makes it the
//   process's instance (Application::get()), its destructor withdraws it.
// - The platform calls applicationDidFinishLaunching() once, after the view exists (a false
//   result means the game could not start); applicationDidEnterBackground() when the app
//   leaves the screen and applicationWillEnterForeground() when it returns. All on the
//   frame-loop thread.
#pragma once

namespace engine {

class Application {
public:
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The live instance, or null when none was created.
    static Application* get();

protected:
    Application();
};

} // namespace engine
