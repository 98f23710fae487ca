#include "sdl/desktop.h"

#include "sdl/letterbox.h"
#include "sdl/pointer_touches.h"
#include "sdl/sdl_audio.h"
#include "sdl/session_recorder.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/engine_reset.h"
#include "engine/files.h"
#include "engine/framebuffer.h"
#include "engine/log.h"
#include "engine/png_writer.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/screen_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <utility>

namespace engine::sdl {
namespace {

constexpr double kLongestFrame = 0.25;
constexpr double kTestFrame = 1.0 / 60.0;
// The bars round the picture when the window's shape is not the game's.
constexpr Uint8 kBarRed = 28, kBarGreen = 22, kBarBlue = 40;

// Touch locations are kept to 1/256 of a pixel: a recorded session then plays back with exactly
// the numbers the game saw (such values survive the trip to design units and back unchanged).
float onGrid(float v) {
    return std::round(v * 256.0f) / 256.0f;
}

struct PendingBox {
    std::string message, title;
};

// The running desktop, if any; message boxes queue here.
struct DesktopState;
DesktopState* current = nullptr;

struct DesktopState {
    GameEntry game;
    const DesktopOptions& options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    ScreenPainter painter;
    bool presentAgain = true;    // the window lost what it showed (first frame, exposed, resized)
    GpuPresenter* gpu = nullptr; // set while the GPU presents the frames
    PointerTouches pointers;
    Letterbox box; // where the picture sits in the window
    bool fullscreen = false;
    std::unique_ptr<SessionRecorder> recorder; // while recording: every input goes through it
    std::FILE* recordFile = nullptr;
    bool recordFailed = false; // a write of the recording failed: said once, the run exits with 1

    // Each line of the recording reaches the disk before the next frame, so a crash keeps it. A
    // write that fails (a full disk) is said at once on stderr; what was written stays, the game
    // plays on (the clock still steps as recorded), and the run ends with status 1.
    void writeRecording(std::string_view text) {
        if (recordFailed) return;
        const bool written = std::fwrite(text.data(), 1, text.size(), recordFile) == text.size();
        if (written && std::fflush(recordFile) == 0) return;
        recordingFailed();
    }

    void recordingFailed() {
        recordFailed = true;
        std::fprintf(stderr, "vellora: cannot write the recording \"%s\": %s; it ends here\n",
                     options.recordPath.c_str(), std::strerror(errno));
    }
    std::int64_t tickedFrames = 0; // frames the game's clock ran, as the headless runner counts them
    // Frames as a recording counts them (the "frames N" and input lines of its script): those the
    // game ran, and those that handed it a recorded input while it was stopped. --dump-at uses
    // these numbers, so a dump at N matches a dump after the recording's first N frames.
    std::int64_t scriptFrames = 0;
    std::deque<PendingBox> boxes;
    bool running = true;
    bool background = false;
    bool left = false, right = false, upKey = false, downKey = false;
    bool tiltWasOn = false;
    int shotsTaken = 0;
    std::int64_t frame = 0;

    DesktopState(GameEntry g, const DesktopOptions& o) : game(std::move(g)), options(o) {}
    bool testRun() const { return options.exitAfterFrames >= 0; }

    int windowWidth() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return w;
    }
    int windowHeight() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return h;
    }

    int pictureWidth() const { return painter.screen().width(); }
    int pictureHeight() const { return painter.screen().height(); }

    void layout() { box = letterboxFor(windowWidth(), windowHeight(), pictureWidth(), pictureHeight()); }

    // A window point in the picture's pixels, which are the director's view.
    PicturePoint inPicture(float x, float y) const {
        PicturePoint p = toPicture(box, x, y, pictureWidth(), pictureHeight());
        p.x = onGrid(p.x);
        p.y = onGrid(p.y);
        return p;
    }

    void deliver(const std::vector<TouchSet>& sets) {
        Director& d = Director::get();
        if (recorder) {
            for (const TouchSet& set : sets) {
                RecordedInput input;
                input.phase = set.phase;
                for (const TouchPoint& t : set.touches) {
                    const Vec2 at = d.convertToGL({t.x, t.y});
                    input.touches.push_back({t.id, at.x, at.y});
                }
                recorder->push(std::move(input));
            }
            return;
        }
        deliverNow(sets);
    }

    void deliverNow(const std::vector<TouchSet>& sets) {
        Director& d = Director::get();
        for (const TouchSet& set : sets) {
            switch (set.phase) {
            case TouchPhase::Began:
                d.touchesBegan(set.touches);
                break;
            case TouchPhase::Moved:
                d.touchesMoved(set.touches);
                break;
            case TouchPhase::Ended:
                d.touchesEnded(set.touches);
                break;
            case TouchPhase::Cancelled:
                d.touchesCancelled(set.touches);
                break;
            }
        }
    }

    void enterBackground() {
        if (background) return;
        background = true;
        deliver(pointers.cancelAll());
        if (recorder)
            recorder->push({RecordedInput::Kind::Pause, {}, {}, 0, 0, 0});
        else if (game.enteredBackground)
            game.enteredBackground();
    }

    void enterForeground() {
        if (!background) return;
        background = false;
        if (recorder)
            recorder->push({RecordedInput::Kind::Resume, {}, {}, 0, 0, 0});
        else if (game.willEnterForeground)
            game.willEnterForeground();
    }

    void backKey() {
        if (recorder)
            recorder->push({RecordedInput::Kind::Back, {}, {}, 0, 0, 0});
        else
            Director::get().dispatchBackKey();
    }

    // While recording, this frame's one input, as the headless runner will hand it over.
    void deliverRecorded() {
        if (!recorder || !recorder->pending()) return;
        const RecordedInput input = recorder->take();
        Director& d = Director::get();
        switch (input.kind) {
        case RecordedInput::Kind::Touches: {
            TouchSet set;
            set.phase = input.phase;
            for (const RecordedTouch& t : input.touches) {
                const Vec2 view = d.convertToUI({t.x, t.y});
                set.touches.push_back({t.finger, view.x, view.y});
            }
            deliverNow({set});
            break;
        }
        case RecordedInput::Kind::Back:
            d.dispatchBackKey();
            break;
        case RecordedInput::Kind::Tilt:
            d.dispatchAcceleration(input.ax, input.ay, input.az, d.now());
            break;
        case RecordedInput::Kind::Pause:
            if (game.enteredBackground) game.enteredBackground();
            break;
        case RecordedInput::Kind::Resume:
            if (game.willEnterForeground) game.willEnterForeground();
            break;
        }
    }

    void toggleFullscreen() {
        fullscreen = !fullscreen;
        SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        layout();
        presentAgain = true;
    }

    void onWindowEvent(const SDL_WindowEvent& e) {
        switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            layout();
            presentAgain = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            presentAgain = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            enterForeground();
            break;
        default:
            break;
        }
    }

    void onKey(const SDL_KeyboardEvent& e, bool pressed) {
        switch (e.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            if (pressed && !e.repeat) backKey();
            break;
        case SDLK_F11:
            if (pressed && !e.repeat) toggleFullscreen();
            break;
        case SDLK_RETURN:
            if (pressed && !e.repeat && (e.keysym.mod & KMOD_ALT)) toggleFullscreen();
            break;
        case SDLK_F12:
            if (pressed && !e.repeat) saveFramebuffer();
            break;
        case SDLK_LEFT:
            left = pressed;
            break;
        case SDLK_RIGHT:
            right = pressed;
            break;
        case SDLK_UP:
            upKey = pressed;
            break;
        case SDLK_DOWN:
            downKey = pressed;
            break;
        default:
            break;
        }
    }

    void onEvent(const SDL_Event& e) {
        const auto w = static_cast<float>(windowWidth()), h = static_cast<float>(windowHeight());
        switch (e.type) {
        case SDL_QUIT:
            running = false;
            break;
        case SDL_WINDOWEVENT:
            onWindowEvent(e.window);
            break;
        case SDL_KEYDOWN:
            onKey(e.key, true);
            break;
        case SDL_KEYUP:
            onKey(e.key, false);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touch screens also send made-up mouse events; their fingers are handled below.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) break;
            MouseButton b = e.button.button == SDL_BUTTON_LEFT ? MouseButton::Left : MouseButton::Right;
            const PicturePoint p = inPicture(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // A press on a bar touches nothing; a finger already down may slide onto one.
            if (e.type == SDL_MOUSEBUTTONDOWN && !p.inside) break;
            deliver(e.type == SDL_MOUSEBUTTONDOWN ? pointers.mouseDown(b, p.x, p.y)
                                                  : pointers.mouseUp(b, p.x, p.y));
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const PicturePoint p = inPicture(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            deliver(pointers.mouseMove(p.x, p.y));
            break;
        }
        case SDL_FINGERDOWN: {
            const PicturePoint p = inPicture(e.tfinger.x * w, e.tfinger.y * h);
            if (p.inside) deliver(pointers.fingerDown(e.tfinger.fingerId, p.x, p.y));
            break;
        }
        case SDL_FINGERMOTION: {
            const PicturePoint p = inPicture(e.tfinger.x * w, e.tfinger.y * h);
            deliver(pointers.fingerMove(e.tfinger.fingerId, p.x, p.y));
            break;
        }
        case SDL_FINGERUP: {
            const PicturePoint p = inPicture(e.tfinger.x * w, e.tfinger.y * h);
            deliver(pointers.fingerUp(e.tfinger.fingerId, p.x, p.y));
            break;
        }
        default:
            break;
        }
    }

    // Held arrow keys are a tilted device: an accelerometer event every frame, then one level
    // event when the last key is let go.
    void tilt() {
        const bool on = left || right || upKey || downKey;
        if (!on && !tiltWasOn) return;
        tiltWasOn = on;
        const double x = (right ? 1.0 : 0.0) - (left ? 1.0 : 0.0);
        const double y = (upKey ? 1.0 : 0.0) - (downKey ? 1.0 : 0.0);
        if (recorder)
            recorder->push({RecordedInput::Kind::Tilt, {}, {}, x, y, 0});
        else
            Director::get().dispatchAcceleration(x, y, 0, Director::get().now());
    }

    // Test clicks go through SDL's own queue, so they take the same road as a real mouse.
    void pushScheduledClicks() {
        for (const ScheduledClick& c : options.clicks) {
            const bool press = frame == c.frame, release = frame == c.frame + 2;
            if (!press && !release) continue;
            SDL_Event e{};
            e.type = press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = SDL_GetWindowID(window);
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = press ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            float wx = 0, wy = 0;
            toWindow(box, c.x * static_cast<float>(pictureWidth()) / kDesignWidth,
                     (kDesignHeight - c.y) * static_cast<float>(pictureHeight()) / kDesignHeight,
                     pictureWidth(), pictureHeight(), wx, wy);
            // A click far off the window (or NaN) from the command line still becomes a whole
            // pixel without undefined behaviour: the far edge of int's range, or 0.
            e.button.x = truncatedInt(std::round(static_cast<double>(wx)));
            e.button.y = truncatedInt(std::round(static_cast<double>(wy)));
            SDL_PushEvent(&e);
        }
    }

    // Only what changed is drawn and uploaded; a frame where nothing changed is not presented at
    // all, so an idle screen leaves the processor idle.
    void draw() {
        if (gpu) {
            gpu->drawFrame(box, {kBarRed, kBarGreen, kBarBlue, 255});
            return;
        }
        const std::vector<PixelRect>& changed = painter.paint();
        const Framebuffer& screen = painter.screen();
        for (const PixelRect& r : changed) {
            const SDL_Rect area{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
            SDL_UpdateTexture(texture, &area, screen.row(r.y0) + static_cast<std::ptrdiff_t>(r.x0) * 4,
                              screen.width() * 4);
        }
        if (changed.empty() && !presentAgain) return;
        presentAgain = false;
        SDL_SetRenderDrawColor(renderer, kBarRed, kBarGreen, kBarBlue, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect where{box.x, box.y, box.width, box.height};
        SDL_RenderCopy(renderer, texture, nullptr, &where);
        SDL_RenderPresent(renderer);
    }

    void saveFramebuffer() {
        std::string path =
            Files::get().writablePath() + "screenshot-" + std::to_string(++shotsTaken) + ".png";
        if (savePng(path,
                    gpu ? gpu->readBack(box, {kBarRed, kBarGreen, kBarBlue, 255}) : painter.screen().image(),
                    false))
            logAt(LogLevel::Info, "desktop", "screenshot saved to %s", path.c_str());
    }

    // The window's pixels as presented, for the test runs.
    void saveWindow(const std::string& path) {
        if (gpu) {
            savePng(path, gpu->readBack(box, {kBarRed, kBarGreen, kBarBlue, 255}), false);
            return;
        }
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        Image image;
        image.width = w;
        image.height = h;
        image.pixels.resize(static_cast<std::size_t>(w) * h * 4);
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), w * 4) !=
            0) {
            logAt(LogLevel::Error, "desktop", "cannot read the window back: %s", SDL_GetError());
            return;
        }
        for (std::size_t i = 3; i < image.pixels.size(); i += 4)
            image.pixels[i] = 255; // the window is opaque
        savePng(path, image, false);
    }

    void showPendingBox() {
        if (boxes.empty()) return;
        PendingBox box = std::move(boxes.front());
        boxes.pop_front();
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, box.title.c_str(), box.message.c_str(), window);
    }
};

} // namespace

void fitWindow(int areaW, int areaH, int& width, int& height) {
    // Leave room for the title bar and frame the window manager adds.
    const double scale = std::min({1.0, areaW * 0.95 / kDesignWidth, areaH * 0.9 / kDesignHeight});
    width = std::max(1, static_cast<int>(std::lround(kDesignWidth * scale)));
    height = std::max(1, static_cast<int>(std::lround(kDesignHeight * scale)));
}

void showMessageBox(const std::string& message, const std::string& title) {
    if (!current || current->testRun()) return; // the game's own log line is all there is
    current->boxes.push_back({message, title});
}

int runDesktop(GameEntry game, const DesktopOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logAt(LogLevel::Error, "desktop", "cannot start SDL: %s", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The picture is drawn on the processor, so it is shown by SDL's own software renderer
    // straight into the window, not through an OpenGL texture: without a GPU (a virtual display,
    // a remote desktop) that would be a software rasteriser redrawing the whole window for every
    // frame shown. SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in the environment still
    // choose otherwise.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);

    DesktopState state(std::move(game), options);
    int w = options.windowWidth, h = options.windowHeight;
    if (w <= 0 || h <= 0) {
        SDL_Rect area{0, 0, 768, 1024};
        if (SDL_GetDisplayUsableBounds(0, &area) != 0) area = {0, 0, 768, 1024};
        fitWindow(area.w, area.h, w, h);
    }
    state.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                    h, SDL_WINDOW_RESIZABLE | (options.gpu ? SDL_WINDOW_OPENGL : 0));
    if (state.window && options.gpu && options.gpu->attach(state.window)) state.gpu = options.gpu;
    if (state.window && !state.gpu) state.renderer = SDL_CreateRenderer(state.window, -1, 0);
    if (state.renderer)
        state.texture = SDL_CreateTexture(state.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                          state.painter.screen().width(), state.painter.screen().height());
    if (!state.texture && !state.gpu) {
        logAt(LogLevel::Error, "desktop", "cannot open the window: %s", SDL_GetError());
        if (state.renderer) SDL_DestroyRenderer(state.renderer);
        if (state.window) SDL_DestroyWindow(state.window);
        SDL_Quit();
        return 1;
    }
    current = &state;

    if (auto mixer = openMixerAudio()) setAudioBackend(std::move(mixer));

    // The game's surface is the picture; the window shows it letterboxed, and pointers are mapped
    // into its pixels, so the director's view is the picture whatever the window's size.
    state.layout();
    Director& director = Director::get();
    director.setViewSize(static_cast<float>(state.pictureWidth()), static_cast<float>(state.pictureHeight()));
    if (state.game.surfaceCreated) state.game.surfaceCreated(state.pictureWidth(), state.pictureHeight());
    if (!options.recordPath.empty()) {
        state.recordFile = std::fopen(options.recordPath.c_str(), "w");
        if (!state.recordFile) {
            state.recordingFailed();
        } else {
            // The launch drew on the seed already; the replay boots on it and seeds again here.
            seedRandom(options.recordSeed);
            state.recorder = std::make_unique<SessionRecorder>(
                options.recordSeed, [&state](std::string_view text) { state.writeRecording(text); });
        }
    }

    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    auto seconds = [&] { return static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond; };
    double last = seconds();
    double deadline = last;
    while (state.running) {
        state.pushScheduledClicks();
        SDL_Event e;
        while (SDL_PollEvent(&e)) state.onEvent(e);
        if (!state.running) break;

        // The game stopped its loop (it is in the background): sleep until something happens. A
        // test run keeps counting frames so that it always ends.
        const bool inputWaiting = state.recorder && state.recorder->pending();
        if (!director.isAnimating() && !state.testRun() && !inputWaiting) {
            if (SDL_WaitEventTimeout(&e, 100)) state.onEvent(e);
            last = deadline = seconds();
            continue;
        }

        const double now = seconds();
        // A recording runs on the replay's exact clock.
        const double dt =
            state.testRun() || state.recorder ? kTestFrame : std::min(kLongestFrame, now - last);
        last = now;
        state.tilt();
        bool scriptFrame = director.isAnimating();
        if (state.recorder) {
            if (state.recorder->pending()) {
                state.deliverRecorded();
                scriptFrame = true;
            } else if (director.isAnimating()) {
                state.recorder->frameRan();
            }
        }
        if (director.isAnimating()) ++state.tickedFrames;
        if (scriptFrame) ++state.scriptFrames;
        director.mainLoop(dt);
        state.draw();
        ++state.frame;
        for (const ScheduledShot& shot : options.shots)
            if (shot.frame == state.frame) state.saveWindow(shot.path);
        for (const ScheduledShot& dump : options.dumps)
            if (scriptFrame && dump.frame == state.scriptFrames && options.writeDump)
                options.writeDump(dump.path, static_cast<double>(state.tickedFrames) / 60.0);
        if (state.testRun() && state.frame >= options.exitAfterFrames) break;

        if (!state.boxes.empty()) {
            state.showPendingBox();
            last = deadline = seconds(); // the time the box was open does not reach the clock
            continue;
        }
        if (state.testRun()) continue;
        // Frames start on a fixed beat; after a stall the beat restarts instead of racing to catch up.
        deadline += director.getAnimationInterval();
        const double wait = deadline - seconds();
        if (wait > 0)
            SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        else if (wait < -kLongestFrame)
            deadline = seconds();
    }

    state.deliver(state.pointers.cancelAll());
    if (state.recorder) {
        state.recorder->finish();
        state.recorder.reset();
        if (std::fclose(state.recordFile) != 0 && !state.recordFailed) state.recordingFailed();
    }
    if (state.game.shutdown) state.game.shutdown();
    EngineReset::director(); // releases the last scene while the audio backend still exists
    setAudioBackend(nullptr);
    current = nullptr;
    if (state.gpu) state.gpu->detach();
    if (state.texture) SDL_DestroyTexture(state.texture);
    if (state.renderer) SDL_DestroyRenderer(state.renderer);
    SDL_DestroyWindow(state.window);
    SDL_Quit();
    return state.recordFailed ? 1 : 0;
}

} // namespace engine::sdl
