/*
 * Builds the GameEntry hooks that launch, stop and restart a one-layer game, and the layer that
 * turns input into log lines. The first surface call makes the host calls and runs ToyHome; a
 * later one finds a running scene and only logs. The three touch handlers go through report(),
 * which moves the marker and keeps the last point, while update() counts frames. inspectState()
 * hands out these values, so a test can compare the state with the log.
 */
#include "toy_game.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/host_bridge.h"
#include "engine/inspect.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sprite.h"

#include <string>

namespace toy {
namespace {

using namespace engine;

RefPtr<Texture> redSquare() {
    Image image;
    image.width = image.height = 20;
    image.pixels.assign(20 * 20 * 4, 0);
    // Four bytes per pixel: setting the first and the fourth of each to 255 over zeros gives
    // opaque red.
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 255;
        image.pixels[i + 3] = 255;
    }
    return makeRef<Texture>(std::move(image), "marker.png");
}

class ToyScreen : public Layer {
public:
    explicit ToyScreen(std::string name) : name_(std::move(name)) {
        setTouchEnabled(true);
        setKeypadEnabled(true);
        setAccelerometerEnabled(true);
        auto marker = Sprite::createWithTexture(redSquare());
        marker->setName("marker");
        // Wholly outside the picture, so nothing red is drawn until a touch brings the marker in.
        marker->setPosition(-100, -100);
        // A plain pointer is enough because the layer holds the sprite as its child; removing that
        // child would leave the pointer dangling.
        marker_ = marker.get();
        addChild(marker);
        scheduleUpdate();
    }

    static RefPtr<Scene> scene(const std::string& name) {
        auto scene = Scene::create();
        scene->addChild(makeRef<ToyScreen>(name));
        return scene;
    }

    // Returns the name of this instance, which is how one class appears as both ToyHome and
    // ToyOther in dumps and screen records.
    const char* typeName() const override { return name_.c_str(); }

    void update(float) override { ++ticks_; }

    void onTouchesBegan(const std::vector<Touch*>& touches) override {
        report("began", touches);
        audio().playEffect("Tap.wav");
    }
    void onTouchesMoved(const std::vector<Touch*>& touches) override { report("moved", touches); }
    void onTouchesEnded(const std::vector<Touch*>& touches) override { report("ended", touches); }

    void onBackKey() override {
        logTagged("toy", "back");
        Director::get().replaceScene(scene("ToyOther"));
    }

    void onAcceleration(const Acceleration& a) override {
        logTagged("toy", "tilt %.2f %.2f %.2f", a.x, a.y, a.z);
    }

    void inspectState(StateWriter& w) const override {
        w.number("ticks", ticks_);
        w.boolean("touched", touched_);
        w.point("lastTouch", last_);
    }

private:
    void report(const char* phase, const std::vector<Touch*>& touches) {
        logTagged("toy", "set of %zu", touches.size());
        // With several touches the last one in the set decides where the marker and last_ end up.
        for (Touch* t : touches) {
            Vec2 p = t->getLocation();
            logTagged("toy", "%s %d (%.0f, %.0f)", phase, t->getID(), p.x, p.y);
            marker_->setPosition(p);
            last_ = p;
        }
        // Tells a reader of the state whether lastTouch comes from a touch at all.
        touched_ = true;
    }

    std::string name_;
    Sprite* marker_ = nullptr;
    int ticks_ = 0;
    bool touched_ = false;
    Vec2 last_;
};

} // namespace

engine::GameEntry game() {
    engine::GameEntry g;
    g.surfaceCreated = [](int, int) {
        // Keeps a second surface from launching the game again over the scene that is running.
        if (Director::get().getRunningScene()) {
            logTagged("toy", "surface again");
            return;
        }
        hostBridge().callStatic("com/example/Host", "hello", "()V", std::nullopt);
        hostBridge().callStatic("com/example/Host", "share", "(Ljava/lang/String;)V", "Image_Save.png");
        Director::get().runWithScene(ToyScreen::scene("ToyHome"));
    };
    g.enteredBackground = [] {
        Director::get().stopAnimation();
        audio().setEffectsVolume(0);
    };
    g.willEnterForeground = [] {
        Director::get().startAnimation();
        audio().setEffectsVolume(1);
    };
    g.hostCallbacks["saveShareCallback"] = [](const char*) { log("Sharing Done"); };
    g.hostCallbacks["ScaleMyView"] = [](const char* text) {
        logTagged("toy", "scale %s", text ? text : "(null)");
    };
    return g;
}

} // namespace toy
