/*
 * Feeds the director touch points, back keys and accelerometer readings and checks who hears of
 * them and in what order. TouchTest starts a scene with one logging layer; SetLayer and Claimer
 * write to one shared journal, so a test can compare a whole sequence of events with an expected
 * list. Targeted handlers are asked first and may swallow a touch they claim; the touches left
 * over reach the layers as a set. MenuTest adds buttons whose callbacks write to the same journal.
 * Handlers that live on a test's stack are taken off the dispatcher before the test body ends.
 */
#include "scene_test_support.h"

#include "engine/engine_reset.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/touch.h"

#include <limits>
#include <string>
#include <vector>

using namespace engine;
using scene_test::SceneTest;

namespace {

// Everything that happened, in order, as "who:what:ids".
using Journal = std::vector<std::string>;

// Runs the ids together without a separator: touches 1 and 2 give "12", the same text as a single
// touch 12. The tests therefore keep to one-digit ids. An empty set gives an empty string.
std::string ids(const std::vector<Touch*>& touches) {
    std::string s;
    for (Touch* t : touches) s += std::to_string(t->getID());
    return s;
}

// A layer that logs its touch sets (all-at-once mode).
struct SetLayer : Layer {
    // Keeps a reference to the journal, so the journal must outlive the layer, including cancels
    // that arrive while a scene is being replaced.
    SetLayer(Journal& j, std::string name) : journal(j), who(std::move(name)) {}
    void onTouchesBegan(const std::vector<Touch*>& t) override {
        journal.push_back(who + ":began:" + ids(t));
    }
    void onTouchesMoved(const std::vector<Touch*>& t) override {
        journal.push_back(who + ":moved:" + ids(t));
    }
    void onTouchesEnded(const std::vector<Touch*>& t) override {
        journal.push_back(who + ":ended:" + ids(t));
    }
    void onTouchesCancelled(const std::vector<Touch*>& t) override {
        journal.push_back(who + ":cancelled:" + ids(t));
    }
    // Shared by reference among the handlers of a test: separate lists would lose the order
    // between one handler and the next.
    Journal& journal;
    std::string who;
};

// A targeted handler that claims the touches whose id it likes.
struct Claimer : TargetedTouchDelegate {
    // The wants inside the brackets is the parameter, which must not be used after the move;
    // onTouchBegan calls the member.
    Claimer(Journal& j, std::string name, std::function<bool(Touch*)> wants)
        : journal(j), who(std::move(name)), wants(std::move(wants)) {}
    bool onTouchBegan(Touch* t) override {
        // The predicate runs before the entry is written, so whatever it does to the dispatcher
        // has already happened when the entry appears. The mark at the end is + for a claim and -
        // for a refusal.
        bool claim = wants(t);
        journal.push_back(who + ":began:" + std::to_string(t->getID()) + (claim ? "+" : "-"));
        return claim;
    }
    void onTouchMoved(Touch* t) override { journal.push_back(who + ":moved:" + std::to_string(t->getID())); }
    void onTouchEnded(Touch* t) override { journal.push_back(who + ":ended:" + std::to_string(t->getID())); }
    void onTouchCancelled(Touch* t) override {
        journal.push_back(who + ":cancelled:" + std::to_string(t->getID()));
    }
    Journal& journal;
    std::string who;
    std::function<bool(Touch*)> wants;
};

// Adds a running scene with one touch-enabled layer. That layer logs as "layer", so the expected
// lists here and in the menu tests also show which touches got past the targeted handlers.
class TouchTest : public SceneTest {
protected:
    // The base reset has to come first, since it gives a fresh director and the scene started here
    // must survive into the test.
    void SetUp() override {
        SceneTest::SetUp();
        scene = runScene();
        screen = makeRef<SetLayer>(journal, "layer");
        screen->setTouchEnabled(true);
        scene->addChild(screen);
    }
    // Looked up on each call rather than stored, so a reset in the middle of a test cannot leave a
    // stale reference in the fixture.
    TouchDispatcher& dispatcher() { return director().getTouchDispatcher(); }
    // View coordinates equal design coordinates with y flipped (view 768 x 1024).
    static TouchPoint at(int id, float x, float y) { return {id, x, 1024 - y}; }

    Journal journal;
    // Borrowed: runScene gives up its own reference on return and the director keeps the scene
    // alive. A test that reads from the scene after replacing it must retain it first.
    Scene* scene = nullptr;
    RefPtr<SetLayer> screen;
};

// Touch 1 is claimed and swallowed by menu, so neither panel, late nor the layer sees it. Touch 2
// is refused by menu and claimed by panel without swallowing, so late is still asked and the layer
// still gets it. The swallow flag of late has no effect here because it refuses: swallowing takes
// a claim as well.
TEST_F(TouchTest, TargetedHandlersGoByPriorityAndSwallowedTouchesLeaveTheSet) {
    Claimer low(journal, "menu", [](Touch* t) { return t->getID() == 1; });
    Claimer panel(journal, "panel", [](Touch*) { return true; });
    Claimer late(journal, "late", [](Touch*) { return false; });
    dispatcher().addTargetedDelegate(&panel, 0, false);                 // claims without swallowing
    dispatcher().addTargetedDelegate(&late, 0, true);                   // same priority, added later
    dispatcher().addTargetedDelegate(&low, kMenuHandlerPriority, true); // goes first

    director().touchesBegan({at(1, 10, 10), at(2, 20, 20)});
    EXPECT_EQ(journal, (Journal{"menu:began:1+", "menu:began:2-", "panel:began:2+", "late:began:2-",
                                "layer:began:2"}));
    journal.clear();
    // After the began phase a touch goes to those who claimed it. Menu still follows touch 1
    // although the layer's set leaves it out, and late, which refused touch 2, hears nothing more.
    director().touchesMoved({at(1, 11, 11), at(2, 21, 21)});
    EXPECT_EQ(journal, (Journal{"menu:moved:1", "panel:moved:2", "layer:moved:2"}));
    journal.clear();
    director().touchesEnded({at(1, 12, 12), at(2, 22, 22)});
    EXPECT_EQ(journal, (Journal{"menu:ended:1", "panel:ended:2", "layer:ended:2"}));
    // The dispatcher was given the addresses of local objects. They must come off here, because
    // the reset in TearDown runs after they are destroyed.
    dispatcher().removeDelegate(&low);
    dispatcher().removeDelegate(&panel);
    dispatcher().removeDelegate(&late);
}

TEST_F(TouchTest, ALayerAloneSeesTheWholeSetWithSceneLocations) {
    director().setViewSize(384, 512); // a half-size window: view pixels scale up to design units
    std::vector<Vec2> seen;
    struct Probe : Layer {
        std::vector<Vec2>* out;
        void onTouchesBegan(const std::vector<Touch*>& t) override {
            for (Touch* x : t) out->push_back(x->getLocation());
        }
    };
    auto probe = makeRef<Probe>();
    probe->out = &seen;
    probe->setTouchEnabled(true);
    scene->addChild(probe);
    // Given as raw view points, since at() fits a 768 x 1024 view only. The scale is 768 / 384 = 2
    // and y is flipped: (0, 0) becomes (0, 1024) and (384, 512) becomes (768, 0).
    director().touchesBegan({{3, 0, 0}, {4, 384, 512}});
    EXPECT_EQ(seen, (std::vector<Vec2>{{0, 1024}, {768, 0}}));
}

TEST_F(TouchTest, TouchKeepsItsStartAndPreviousLocations) {
    // Holds the touch beyond the callback. No end is sent before the checks, so the finger is
    // still down when the pointer is read.
    Touch* kept = nullptr;
    Claimer c(journal, "c", [&](Touch* t) {
        kept = t;
        return true;
    });
    dispatcher().addTargetedDelegate(&c, 0, true);
    director().touchesBegan({at(1, 10, 10)});
    director().touchesMoved({at(1, 20, 30)});
    director().touchesMoved({at(1, 25, 40)});
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getStartLocation(), (Vec2{10, 10}));
    EXPECT_EQ(kept->getPreviousLocation(), (Vec2{20, 30}));
    EXPECT_EQ(kept->getLocation(), (Vec2{25, 40}));
    // Counts from the previous point, not from the start: (25, 40) less (20, 30) is (5, 10), while
    // the way from the start would be (15, 30).
    EXPECT_EQ(kept->getDelta(), (Vec2{5, 10}));
    dispatcher().removeDelegate(&c);
}

TEST_F(TouchTest, HandlersAddedOrRemovedDuringDispatchWaitOrStopAtOnce) {
    Claimer added(journal, "added", [](Touch*) { return true; });
    Claimer second(journal, "second", [](Touch*) { return true; });
    // Changes the handler list while the dispatcher is working through it. In the first event
    // added is not asked despite its lower priority number, and second is skipped although its
    // turn had not yet come.
    Claimer first(journal, "first", [&](Touch*) {
        dispatcher().addTargetedDelegate(&added, -1000, false); // would go first, but only next event
        dispatcher().removeDelegate(&second);                   // gone at once
        return false;
    });
    dispatcher().addTargetedDelegate(&first, 0, false);
    dispatcher().addTargetedDelegate(&second, 1, false);
    director().touchesBegan({at(1, 0, 0)});
    EXPECT_EQ(journal, (Journal{"first:began:1-", "layer:began:1"}));
    journal.clear();
    // Now added goes first. It claims without swallowing, so first is asked too and repeats its
    // add and remove calls; added still appears just once in this event.
    director().touchesBegan({at(2, 0, 0)});
    EXPECT_EQ(journal, (Journal{"added:began:2+", "first:began:2-", "layer:began:2"}));
    dispatcher().removeDelegate(&first);
    dispatcher().removeDelegate(&added);
}

// The play area's pattern: a handler that replaces the scene keeps running on the old screen;
// the new screen gets the following events.
TEST_F(TouchTest, SceneReplacedInsideATouchHandlerSwitchesAfterTheHandler) {
    struct Switcher : Layer {
        Journal* journal;
        // Builds the next scene with a layer that logs as "new" to the same journal, then asks for
        // the switch. The line after replaceScene checks that the switch has not happened yet: the
        // running scene is still this layer's parent.
        void onTouchesBegan(const std::vector<Touch*>&) override {
            auto next = Scene::create();
            auto layer = makeRef<SetLayer>(*journal, "new");
            layer->setTouchEnabled(true);
            next->addChild(layer);
            Director::get().replaceScene(next);
            journal->push_back(std::string("rest of handler, still old: ") +
                               (Director::get().getRunningScene() == getParent() ? "yes" : "no"));
        }
        void onExit() override {
            // Written before the base call, so the entry marks the start of the exit. The cancel
            // of the layer's finger must already be in the journal by then.
            journal->push_back("old onExit");
            Layer::onExit();
        }
    };
    auto sw = makeRef<Switcher>();
    sw->journal = &journal;
    sw->setTouchEnabled(true);
    scene->addChild(sw);
    Scene* old = scene;
    // Without this reference the old scene could be freed by the switch, and the checks on its
    // address and count below would read a dead object.
    old->retain();

    // Finger 1 is still down when the handler returns. The switch happens before this call
    // returns: first the old layer is told that its touch is cancelled, then the old scene exits.
    director().touchesBegan({at(1, 5, 5)});
    EXPECT_EQ(journal, (Journal{"layer:began:1", "rest of handler, still old: yes", "layer:cancelled:1",
                                "old onExit"}));
    EXPECT_NE(director().getRunningScene(), old);
    EXPECT_EQ(old->refCount(), 1); // only our watch reference: the director let go
    old->release();

    journal.clear();
    director().touchesEnded({at(1, 5, 5)}); // that finger belonged to the old screen
    director().touchesBegan({at(2, 5, 5)});
    EXPECT_EQ(journal, (Journal{"new:began:2"}));
}

// With no event or frame in progress, replaceScene just records the request. The old scene stays
// in place until mainLoop runs, in contrast to the switch inside a handler, which needs no extra
// frame.
TEST_F(TouchTest, ReplaceOutsideEngineWorkHappensAtTheNextFrame) {
    auto next = Scene::create();
    director().replaceScene(next);
    EXPECT_EQ(director().getRunningScene(), scene);
    director().mainLoop(0.016);
    EXPECT_EQ(director().getRunningScene(), next.get());
    EXPECT_TRUE(next->isRunning());
}

// Platforms lose events: a finger that goes down again without having come up, and ends
// or moves of fingers that were never down.
TEST_F(TouchTest, LostEventsAreRepairedNotPassedOn) {
    // Finger 1 goes down again without an end, so its first touch is cancelled before the new one
    // begins. The second point for id 1 in the same call is dropped, without another cancel.
    // Finger 7 was never down, so its move and end leave no entry, while the end of finger 1 in
    // the same call still arrives.
    director().touchesBegan({at(1, 0, 0)});
    director().touchesBegan({at(1, 5, 5), at(1, 6, 6)});
    director().touchesMoved({at(7, 0, 0)});
    director().touchesEnded({at(7, 0, 0), at(1, 5, 5)});
    EXPECT_EQ(journal, (Journal{"layer:began:1", "layer:cancelled:1", "layer:began:1", "layer:ended:1"}));
}

TEST_F(TouchTest, NonFinitePointsAreRefusedWhereTheyEnterAndFarOnesPassAsTheyAre) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // Claims every touch and notes where each phase found it.
    struct Watcher : TargetedTouchDelegate {
        std::vector<std::string> seen;
        void note(const char* phase, Touch* t) {
            seen.push_back(std::string(phase) + " " + std::to_string(t->getLocation().x) + "," +
                           std::to_string(t->getLocation().y));
        }
        bool onTouchBegan(Touch* t) override {
            note("began", t);
            return true;
        }
        void onTouchMoved(Touch* t) override { note("moved", t); }
        void onTouchEnded(Touch* t) override { note("ended", t); }
        void onTouchCancelled(Touch* t) override { note("cancelled", t); }
    } w;
    // Claims and swallows, so the points under test show up in w.seen and the fixture's layer
    // stays out of it.
    dispatcher().addTargetedDelegate(&w, 0, true);
    struct Case {
        const char* what;
        // The last case needs the tiny view: going from 1 x 1 to the design size multiplies x by
        // several hundred. 3e38 still fits in a float, which ends near 3.4e38, but the product
        // does not, so checking the view coordinates alone would miss it.
        Size view;
        float x, y; // view pixels
    } bad[] = {
        {"NaN x", {768, 1024}, nan, 10},
        {"NaN y", {768, 1024}, 10, nan},
        {"infinite x", {768, 1024}, inf, 10},
        {"minus infinite y", {768, 1024}, 10, -inf},
        {"finite in the view, infinite in the scene", {1, 1}, 3e38f, 0},
    };
    for (const Case& k : bad) {
        SCOPED_TRACE(k.what);
        director().setViewSize(k.view.width, k.view.height);
        w.seen.clear();
        director().touchesBegan({{1, k.x, k.y}});
        EXPECT_TRUE(w.seen.empty()) << "a finger cannot go down there";

        director().touchesBegan({{2, 0, 0}});
        // Worked out through the director because the scene position of view point (0, 0) is
        // subject to the view size, which differs between the cases.
        const Vec2 start = director().convertToGL({0, 0});
        // Hides the fixture's at() for the rest of the loop body, which is why the points here are
        // written as plain braces. The format has to match the one in note().
        const std::string at = std::to_string(start.x) + "," + std::to_string(start.y);
        // Finger 2 gets a bad move and then a bad cancel, finger 3 a bad end. The move vanishes,
        // but the cancel and the end must get through, or the handler would hold a finger that
        // never comes up.
        director().touchesMoved({{2, k.x, k.y}});
        director().touchesCancelled({{2, k.x, k.y}});
        director().touchesBegan({{3, 0, 0}});
        director().touchesEnded({{3, k.x, k.y}});
        EXPECT_EQ(w.seen,
                  (std::vector<std::string>{"began " + at, "cancelled " + at, "began " + at, "ended " + at}))
            << "moves there are dropped; an end or cancel there ends the finger where it was";
    }
    // The last case left a 1 x 1 view, in which the large values below would overflow.
    director().setViewSize(768, 1024);
    w.seen.clear();
    // Takes the expected text from the same conversion the director offers, so the float rounding
    // of huge values is the same on both sides.
    auto where = [&](float x, float y) {
        const Vec2 p = director().convertToGL({x, y});
        return std::to_string(p.x) + "," + std::to_string(p.y);
    };
    director().touchesBegan({{4, 1e30f, 2.1e9f}});
    director().touchesEnded({{4, -3e38f, 5}});
    EXPECT_EQ(w.seen,
              (std::vector<std::string>{"began " + where(1e30f, 2.1e9f), "ended " + where(-3e38f, 5)}))
        << "far but finite points are the handlers' to judge";
    dispatcher().removeDelegate(&w);
}

TEST_F(TouchTest, StoppedLoopFreezesTheClockButNotInput) {
    director().stopAnimation();
    // A whole second passes while stopped. It is not made up later: after the restart a step of
    // 0.5 leaves the clock at 0.5, not 1.5.
    director().mainLoop(1);
    EXPECT_EQ(director().now(), 0);
    director().touchesBegan({at(1, 0, 0)});
    EXPECT_EQ(journal, (Journal{"layer:began:1"}));
    director().startAnimation();
    director().mainLoop(0.5);
    EXPECT_EQ(director().now(), 0.5);
}

TEST_F(TouchTest, InputIsIgnoredWithoutAScene) {
    // A second reset takes away the scene that SetUp started, so scene must not be used from here
    // on. The layer lives on through screen, and the empty journal shows that it is not reached.
    EngineReset::director();
    director().touchesBegan({at(1, 0, 0)});
    director().dispatchBackKey();
    director().dispatchAcceleration(0, 0, 1, 0);
    EXPECT_TRUE(journal.empty());
}

// Both inputs are off until a layer asks for them: off calls neither setter and its count stays 0.
TEST_F(TouchTest, BackKeyAndAccelerationReachEnabledLayersOnly) {
    struct Keys : Layer {
        int back = 0;
        double lastX = 0;
        void onBackKey() override { ++back; }
        void onAcceleration(const Acceleration& a) override { lastX = a.x; }
    };
    auto on = makeRef<Keys>();
    auto off = makeRef<Keys>();
    on->setKeypadEnabled(true);
    on->setAccelerometerEnabled(true);
    scene->addChild(on);
    scene->addChild(off);
    director().dispatchBackKey();
    director().dispatchAcceleration(0.5, 0, 0, 1);
    EXPECT_EQ(on->back, 1);
    EXPECT_EQ(on->lastX, 0.5);
    EXPECT_EQ(off->back, 0);
    // Leaving the scene is enough to stop the calls, even with the keypad setting still on. The
    // local reference keeps the layer alive so that its count can be read.
    on->removeFromParent();
    director().dispatchBackKey();
    EXPECT_EQ(on->back, 1);
}

// A popup closing itself: it is removed (and would be freed) inside its own handler.
TEST_F(TouchTest, LayersMayRemoveThemselvesInsideTheirOwnHandlers) {
    struct Popup : Layer {
        Journal* journal;
        // Goes on using journal and typeName() after giving up its place in the scene. Whoever
        // calls the handler must therefore hold a reference until it returns, or both uses would
        // touch freed memory.
        void closeAndNote(const char* why) {
            removeFromParent();
            journal->push_back(std::string(why) + " done by " + typeName());
        }
        void onTouchesBegan(const std::vector<Touch*>&) override { closeAndNote("touch"); }
        void onBackKey() override { closeAndNote("back"); }
    };
    for (bool viaBackKey : {false, true}) {
        journal.clear();
        auto popup = makeRef<Popup>();
        popup->journal = &journal;
        popup->setTouchEnabled(true);
        popup->setKeypadEnabled(true);
        scene->addChild(popup);
        popup.reset(); // the scene holds the only reference
        if (viaBackKey)
            director().dispatchBackKey();
        else
            director().touchesBegan({at(9, 1, 1)});
        // Looks at the last entry because in the touch pass the screen layer has logged its own
        // began first. Popup does not override typeName(), so the name is that of Layer.
        EXPECT_EQ(journal.back(), std::string(viaBackKey ? "back" : "touch") + " done by Layer");
        EXPECT_EQ(scene->getChildrenCount(), 1u); // only the screen layer is left
        // Lifts the finger left down by the touch pass. In the back key pass finger 9 was never
        // down and this does nothing.
        director().touchesCancelled({at(9, 1, 1)});
    }
}

TEST_F(TouchTest, DisablingTouchOnALayerStopsItsCallbacks) {
    screen->setTouchEnabled(false);
    director().touchesBegan({at(1, 0, 0)});
    EXPECT_TRUE(journal.empty());
    screen->setTouchEnabled(true);
    // Uses a new finger: finger 1 went down while the layer was deaf, and enabling touch does not
    // replay it.
    director().touchesBegan({at(2, 0, 0)});
    EXPECT_EQ(journal, (Journal{"layer:began:2"}));
}

// ---- menus

class MenuTest : public TouchTest {
protected:
    // A 100 x 50 button at (x, y) in the menu, which sits at the window centre.
    RefPtr<MenuItemSprite> button(const char* name, float x, float y) {
        auto normal = Sprite::createWithTexture(scene_test::makeTexture(std::string(name) + ".png", 100, 50));
        auto pressed =
            Sprite::createWithTexture(scene_test::makeTexture(std::string(name) + "_on.png", 100, 50));
        // The callback keeps the name pointer, not a copy of the text, so callers must pass a
        // string that outlives the item, such as a literal.
        auto item = MenuItemSprite::create(
            normal, pressed, [this, name](MenuItem*) { journal.push_back(std::string("clicked ") + name); });
        item->setPosition(x, y);
        return item;
    }
};

// The menu sits at (384, 512), so the button covers x from 334 to 434 and y from 487 to 537. Touch
// 1 lands on it and is swallowed; touch 2 at (10, 10) passes to the layer.
TEST_F(MenuTest, MenuClaimsAndSwallowsTouchesOnItsButtonsOnly) {
    auto item = button("home", 0, 0);
    auto menu = Menu::createWithItem(item);
    scene->addChild(menu);

    director().touchesBegan({at(1, 384, 512), at(2, 10, 10)}); // on the button, and elsewhere
    EXPECT_EQ(journal, (Journal{"layer:began:2"}));
    EXPECT_TRUE(item->isSelected());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    journal.clear();
    // (400, 520) is 16 and 8 units from the centre, still on the button. The click comes at the
    // release, ahead of the layer's set.
    director().touchesEnded({at(1, 400, 520), at(2, 10, 10)});
    EXPECT_EQ(journal, (Journal{"clicked home", "layer:ended:2"}));
    EXPECT_FALSE(item->isSelected());
}

// Button a is centred on (284, 512) and b on (484, 512), each 100 x 50, so y = 700 is off both.
// The menu follows the finger from button to button, and the point of release decides, even when
// no move led there. The layer has no entries in any case: a touch claimed by the menu stays
// swallowed after it slides off.
TEST_F(MenuTest, CallbackRunsOnlyWhenReleasedOnTheButton) {
    auto menu = Menu::create({button("a", -100, 0), button("b", 100, 0)});
    scene->addChild(menu);
    struct Case {
        const char* what;
        std::vector<Vec2> path; // down, moves..., up (design space)
        Journal expected;
    } cases[] = {
        {"tap", {{284, 512}, {284, 512}}, {"clicked a"}},
        {"slide off", {{284, 512}, {284, 700}, {284, 700}}, {}},
        {"slide off and back", {{284, 512}, {284, 700}, {290, 515}, {290, 515}}, {"clicked a"}},
        {"slide to the other button", {{284, 512}, {484, 512}, {484, 512}}, {"clicked b"}},
        {"released outside without a move", {{284, 512}, {284, 900}}, {}},
    };
    for (const Case& c : cases) {
        journal.clear();
        director().touchesBegan({at(1, c.path.front().x, c.path.front().y)});
        // Sends just the points between the first and the last. A path of two points gives no move
        // at all, a path of three gives one.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i)
            director().touchesMoved({at(1, c.path[i].x, c.path[i].y)});
        director().touchesEnded({at(1, c.path.back().x, c.path.back().y)});
        EXPECT_EQ(journal, c.expected) << c.what;
        // The cases share one menu, so a case that left it tracking a touch would spoil the next.
        EXPECT_EQ(menu->getState(), Menu::State::Waiting) << c.what;
    }
}

TEST_F(MenuTest, DisabledHiddenOrUnderAHiddenParentDoesNotClaim) {
    auto item = button("photo", 0, 0);
    auto holder = Node::create();
    auto menu = Menu::createWithItem(item);
    holder->addChild(menu);
    scene->addChild(holder);
    struct Case {
        const char* what;
        // Each pair must cancel out, since the cases share one item. A fault left behind would
        // make the later cases pass for the wrong reason.
        std::function<void()> breakIt, fixIt;
    } cases[] = {
        {"item disabled", [&] { item->setEnabled(false); }, [&] { item->setEnabled(true); }},
        {"item hidden", [&] { item->setVisible(false); }, [&] { item->setVisible(true); }},
        {"menu disabled", [&] { menu->setEnabled(false); }, [&] { menu->setEnabled(true); }},
        {"menu hidden", [&] { menu->setVisible(false); }, [&] { menu->setVisible(true); }},
        {"ancestor hidden", [&] { holder->setVisible(false); }, [&] { holder->setVisible(true); }},
        {"parked", [&] { item->setPosition(1e8f, 1e8f); }, [&] { item->setPosition(0, 0); }},
        // A box of no area holds no point, not even the one it sits on.
        {"shrunk to nothing", [&] { item->setScale(0, 0); }, [&] { item->setScale(1, 1); }},
        {"flattened", [&] { item->setScale(1, 0); }, [&] { item->setScale(1, 1); }},
    };
    for (const Case& c : cases) {
        journal.clear();
        c.breakIt();
        director().touchesBegan({at(1, 384, 512)});
        director().touchesEnded({at(1, 384, 512)});
        // A menu that does not claim must not swallow either: the layer gets both the began and
        // the ended.
        EXPECT_EQ(journal, (Journal{"layer:began:1", "layer:ended:1"})) << c.what;
        c.fixIt();
    }
    // The counter-check: with everything restored the same tap clicks. Without it, a menu that
    // refused all touches would pass the cases above.
    journal.clear();
    director().touchesBegan({at(1, 384, 512)});
    director().touchesEnded({at(1, 384, 512)});
    EXPECT_EQ(journal, (Journal{"clicked photo"}));
}

// The game's MenuPanel: priority 0 without swallowing, so the screen sees the touch too.
TEST_F(MenuTest, PanelAtPriorityZeroWithoutSwallowingSharesTheTouch) {
    auto menu = Menu::createWithItem(button("tool", 0, 0));
    menu->setHandlerPriority(0);
    menu->setSwallowsTouches(false);
    scene->addChild(menu);
    // The layer gets its began because the menu's claim does not swallow. At the release the menu,
    // as a targeted handler, still comes before the layer, so the click stands between the two
    // entries.
    director().touchesBegan({at(1, 384, 512)});
    director().touchesEnded({at(1, 384, 512)});
    EXPECT_EQ(journal, (Journal{"layer:began:1", "clicked tool", "layer:ended:1"}));
}

TEST_F(MenuTest, CallbackMayRemoveTheMenuAndReplaceTheScene) {
    RefPtr<Menu> menu;
    auto item = MenuItemSprite::create(Sprite::createWithTexture(scene_test::makeTexture("x", 100, 50)),
                                       nullptr, [&](MenuItem*) {
                                           // Drops the last outside reference to the menu while
                                           // the menu is still delivering the click. The item that
                                           // stores this callback must stay alive until the
                                           // callback returns, because the lines below still use
                                           // its captures.
                                           menu->removeFromParent();
                                           menu.reset();
                                           director().replaceScene(Scene::create());
                                           journal.push_back("clicked");
                                       });
    menu = Menu::createWithItem(item);
    // Leaves the menu as the owner of the item, so that removing the menu inside the callback
    // really puts the item at risk.
    item.reset();
    scene->addChild(menu);
    director().touchesBegan({at(1, 384, 512)});
    director().touchesEnded({at(1, 384, 512)});
    EXPECT_EQ(journal, (Journal{"clicked"}));
    // No frame is run: a replacement asked for during the touch event is done by the time
    // touchesEnded returns.
    EXPECT_NE(director().getRunningScene(), scene);
}

// Stacking downwards from the top edge at 110: a is centred at 110 - 25 = 85, b at 85 - 25 - 10 -
// 25 = 25, and c at 25 - 25 - 10 - 50 = -60.
TEST_F(MenuTest, AlignmentCentresItemsOnTheMenuOrigin) {
    auto a = button("a", 0, 0);
    auto b = button("b", 0, 0);
    auto c = button("c", 0, 0);
    // The layout has to use the scaled size. With the unscaled 50 the total would be 170 and all
    // three positions would differ.
    c->setScale(2); // 200 x 100 on screen
    auto menu = Menu::create({a, b, c});
    menu->alignItemsVerticallyWithPadding(10);
    // Heights 50 + 50 + 100 and two gaps of 10: 220 in all, centred on 0.
    EXPECT_EQ(a->getPosition(), (Vec2{0, 85}));
    EXPECT_EQ(b->getPosition(), (Vec2{0, 25}));
    EXPECT_EQ(c->getPosition(), (Vec2{0, -60}));
    // Starts from the left edge at -220 and puts y back to 0, so nothing of the vertical layout
    // remains. The items move and the menu itself stays at the window centre.
    menu->alignItemsHorizontallyWithPadding(20);
    // Widths 100 + 100 + 200 and two gaps of 20: 440 in all.
    EXPECT_EQ(a->getPosition(), (Vec2{-170, 0}));
    EXPECT_EQ(b->getPosition(), (Vec2{-50, 0}));
    EXPECT_EQ(c->getPosition(), (Vec2{120, 0}));
    EXPECT_EQ(menu->getPosition(), (Vec2{384, 512}));
}

TEST_F(MenuTest, ItemImageShowsTheRightPictureForItsState) {
    LogCapture quiet; // the pictures are not on disk: placeholders stand in
    auto item =
        MenuItemImage::create("Btn_Sound_On.png", "Btn_Sound_On_pressed.png", "Btn_Sound_Off.png", nullptr);
    EXPECT_EQ(item->imageName(), "Btn_Sound_On.png");
    // Wrapped in a string so that the text is compared and not the address.
    EXPECT_EQ(std::string(item->typeName()), "MenuItemImage");
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    item->activate(); // disabled: nothing (and no callback to call anyway)
    item->setEnabled(true);
    // Replaces the normal picture with the file that also serves as the disabled one. The name
    // follows the new file, and the new picture must come up visible because the item is enabled
    // again.
    item->setNormalImageFile("Btn_Sound_Off.png");
    EXPECT_EQ(item->imageName(), "Btn_Sound_Off.png");
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_FALSE(item->getDisabledImage()->isVisible());
}

} // namespace
