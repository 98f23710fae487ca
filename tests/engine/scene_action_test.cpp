#include "scene_test_support.h"

#include "engine/actions.h"
#include "engine/sprite.h"

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using scene_test::makeTexture;
using scene_test::SceneTest;

namespace {

class ActionTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene = runScene();
        node = Sprite::create();
        scene->addChild(node);
    }
    Scene* scene = nullptr;
    RefPtr<Sprite> node;
};

// Uneven frames that add up to exactly 1 s in binary.
const std::initializer_list<double> kUnevenSecond = {0.125, 0.0625, 0.3125, 0.25, 0.1875, 0.0625};

TEST_F(ActionTest, TweensFollowElapsedTimeAndLandExactly) {
    node->setPosition(0.1f, 0.7f);
    node->runAction(MoveTo::create(1, {0.3f, 1e-3f}));
    step({0.25});
    EXPECT_NEAR(node->getPositionX(), 0.15f, 1e-6);
    step({0.125, 0.125}); // half-way however the frames fall
    EXPECT_NEAR(node->getPositionX(), 0.2f, 1e-6);
    step({0.3, 0.2});
    EXPECT_EQ(node->getPosition(), (Vec2{0.3f, 1e-3f}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, EveryTweenLandsOnItsTarget) {
    struct Case {
        const char* what;
        std::function<RefPtr<Action>()> make;
        std::function<bool(const Node&)> landed;
    } cases[] = {
        {"MoveBy",
         [] {
             return MoveBy::create(0.7f, {10, -5});
         },
         [](const Node& n) {
             return n.getPosition() == Vec2{11, -3};
         }},
        {"JumpTo",
         [] {
             return JumpTo::create(0.7f, {30, 40}, 50, 3);
         },
         [](const Node& n) {
             return n.getPosition() == Vec2{30, 40};
         }},
        {"JumpBy",
         [] {
             return JumpBy::create(0.7f, {0, 25}, 15, 1);
         },
         [](const Node& n) {
             return n.getPosition() == Vec2{1, 27};
         }},
        {"ScaleTo xy", [] { return ScaleTo::create(0.7f, 0.3f, 1.7f); },
         [](const Node& n) { return n.getScaleX() == 0.3f && n.getScaleY() == 1.7f; }},
        {"ScaleBy", [] { return ScaleBy::create(0.7f, 3); },
         [](const Node& n) { return n.getScaleX() == 6.0f && n.getScaleY() == 6.0f; }},
        {"RotateBy", [] { return RotateBy::create(0.7f, 450); },
         [](const Node& n) { return n.getRotation() == 460; }},
        {"RotateTo", [] { return RotateTo::create(0.7f, 350); },
         [](const Node& n) { return n.getRotation() == 350; }},
        {"FadeOut", [] { return FadeOut::create(0.7f); }, [](const Node& n) { return n.getOpacity() == 0; }},
        {"FadeTo", [] { return FadeTo::create(0.7f, 77); },
         [](const Node& n) { return n.getOpacity() == 77; }},
        {"TintTo",
         [] {
             return TintTo::create(0.7f, {1, 2, 3});
         },
         [](const Node& n) {
             return n.getColor() == Color3B{1, 2, 3};
         }},
        {"EaseBackOut(MoveTo)",
         [] {
             return EaseBackOut::create(MoveTo::create(0.7f, {-4, 9}));
         },
         [](const Node& n) {
             return n.getPosition() == Vec2{-4, 9};
         }},
        {"OrbitCamera flip", [] { return OrbitCamera::create(0.7f, 1, 0, 0, 180, 0, 0); },
         [](const Node& n) {
             return n.getFlipTurn() == -1.0f && n.getScaleX() == 2.0f && n.getScaleY() == 2.0f;
         }},
    };
    for (const Case& c : cases) {
        node->stopAllActions();
        node->setPosition(1, 2);
        node->setScale(2);
        node->setRotation(10);
        node->setOpacity(200);
        node->runAction(c.make());
        step({0.1, 0.2, 0.05, 0.3});
        EXPECT_FALSE(c.landed(*node)) << c.what << " landed early";
        step({0.0500001, 0.3});
        EXPECT_TRUE(c.landed(*node)) << c.what;
        EXPECT_EQ(node->numberOfRunningActions(), 0u) << c.what;
    }
}

TEST_F(ActionTest, JumpRisesToItsHeightMidway) {
    node->setPosition(0, 0);
    node->runAction(JumpBy::create(1, {100, 0}, 50, 2));
    step({0.25});
    EXPECT_FLOAT_EQ(node->getPositionX(), 25);
    EXPECT_FLOAT_EQ(node->getPositionY(), 50);
    step({0.25});
    EXPECT_NEAR(node->getPositionY(), 0, 1e-4);
}

TEST_F(ActionTest, EaseBackOutOvershootsThenSettles) {
    node->setPosition(0, 0);
    node->runAction(EaseBackOut::create(MoveTo::create(1, {100, 0})));
    step({0.7});
    EXPECT_GT(node->getPositionX(), 100);
    step({0.3});
    EXPECT_EQ(node->getPositionX(), 100);
}

// The scene-wide log of what a sequence did, in order.
struct Trace {
    std::vector<std::string> events;
    RefPtr<CallFunc> mark(std::string what) {
        return CallFunc::create([this, what] { events.push_back(what); });
    }
};

TEST_F(ActionTest, SequenceEndsExactlyAtTheSumOfItsPartsAndCarriesExcessTime) {
    Trace trace;
    node->setPosition(0, 0);
    node->runAction(
        Sequence::create({MoveTo::create(0.5f, {100, 0}), trace.mark("moved"), MoveBy::create(0.25f, {0, 40}),
                          trace.mark("lifted"), DelayTime::create(0.25f), trace.mark("done")}));
    // One frame runs over the first part's end: the surplus 0.125 s goes into MoveBy.
    step({0.375, 0.25});
    EXPECT_EQ(trace.events, (std::vector<std::string>{"moved"}));
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_FLOAT_EQ(node->getPositionY(), 20);
    step({0.3125});
    EXPECT_EQ(trace.events, (std::vector<std::string>{"moved", "lifted"}));
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    step({0.0625}); // exactly 1 s in total
    EXPECT_EQ(trace.events, (std::vector<std::string>{"moved", "lifted", "done"}));
    EXPECT_EQ(node->getPosition(), (Vec2{100, 40}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ALongFrameRunsEveryPartOfASequenceOnceInOrder) {
    Trace trace;
    node->runAction(Sequence::create({trace.mark("a"), DelayTime::create(0.1f), trace.mark("b"),
                                      trace.mark("c"), DelayTime::create(0.1f)}));
    step({5});
    EXPECT_EQ(trace.events, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SpawnLastsAsLongAsItsLongestPartAndItsLaterPartsSetLast) {
    node->setPosition(0, 0);
    // The shower handset's return: a hop in place spawned with a quicker move, then up.
    node->runAction(
        Sequence::create({Spawn::create({JumpTo::create(2, {0, 0}, 50, 3), MoveTo::create(0.5f, {672, 0})}),
                          MoveTo::create(0.5f, {672, 1200})}));
    step({0.25});
    EXPECT_EQ(node->getPosition(), (Vec2{336, 0})); // the move, set after the hop, shows
    step({0.375});
    EXPECT_EQ(node->getPosition(), (Vec2{672, 0})); // the move lands in the frame it ends
    step({0.125});
    // The move is over: the hop alone sets the position, in place where it started.
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_FLOAT_EQ(node->getPositionY(), 21.875f);
    step({1.25}); // 2 s: the spawn ends exactly
    EXPECT_EQ(node->getPosition(), (Vec2{0, 0}));
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    step({0.25});
    EXPECT_EQ(node->getPosition(), (Vec2{336, 600}));
    step({0.25});
    EXPECT_EQ(node->getPosition(), (Vec2{672, 1200}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// The camera print's landing: a flip from behind to the front spawned with a growth. Both shape
// the x axis; neither may undo the other, so the print lands upright at the scale it grew to.
TEST_F(ActionTest, AFlipComposesWithAScaleRunningBesideIt) {
    node->setContentSize({100, 40});
    node->setScale(0.13f);
    node->runAction(Spawn::create({ScaleTo::create(1, 0.5f), OrbitCamera::create(1, 1, 0, 180, 180, 0, 0)}));
    step({0.25});
    EXPECT_LT(node->nodeToParentTransform().a, 0.0f); // still seen from behind
    step({0.25});
    EXPECT_NEAR(node->getScaleX(), 0.315f, 1e-5f);
    EXPECT_NEAR(node->boundingBox().size.width, 0.0f, 1e-3f); // edge-on halfway
    step({0.5});
    EXPECT_EQ(node->getScaleX(), 0.5f);
    EXPECT_EQ(node->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(node->boundingBox().size.width, 50.0f);
    EXPECT_FLOAT_EQ(node->boundingBox().size.height, 20.0f);
}

// The drop-down handle going back up: a move-to and a bob started after it run together; the
// bob, stepped last, decides where the handle is.
TEST_F(ActionTest, TheLaterStartedTweenOwnsThePosition) {
    node->setPosition(70, 800);
    node->runAction(MoveTo::create(1, {70, 1300}));
    node->runAction(RepeatForever::create(
        Sequence::create({MoveTo::create(1, {70, 1100}), MoveTo::create(1, {70, 1200})})));
    step({0.5, 0.5});
    EXPECT_EQ(node->getPositionY(), 1100);
    step({0.5});
    EXPECT_FLOAT_EQ(node->getPositionY(), 1150);
}

TEST_F(ActionTest, RepeatRunsItsRoundsExactlyAndRepeatForeverKeepsThePhase) {
    int rounds = 0;
    node->runAction(
        Repeat::create(Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++rounds; })}), 3));
    step({0.2, 0.2, 0.2}); // 0.6 s: two rounds
    EXPECT_EQ(rounds, 2);
    step({1});
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    // The falling star: a long fall, a near-instant jump back up, forever.
    node->setPosition(409, 1030);
    node->runAction(RepeatForever::create(
        Sequence::create({MoveTo::create(10, {409, -100}), MoveTo::create(0.000001f, {409, 1000})})));
    for (int i = 0; i < 39; ++i) step({0.25}); // 9.75 s
    EXPECT_NEAR(node->getPositionY(), 1030 - 1130 * 0.975, 1e-3);
    step({0.5}); // back at the top and 0.25 s into the next fall
    EXPECT_NEAR(node->getPositionY(), 1000 - 1100 * 0.025, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, PulseRepeatsForeverBetweenTwoScales) {
    node->setScale(1);
    node->runAction(
        RepeatForever::create(Sequence::create({ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.2f, 1)})));
    step({0.125, 0.125, 0.15}); // 0.4 s: one whole pulse
    EXPECT_NEAR(node->getScaleX(), 1, 1e-5);
    step({0.2});
    EXPECT_NEAR(node->getScaleX(), 1.1f, 1e-5);
}

TEST_F(ActionTest, StoppingActionsFromACallFuncIsSafe) {
    int after = 0;
    Node* raw = node.get();
    node->runAction(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([raw] { raw->stopAllActions(); }),
                          CallFunc::create([&] { ++after; })}));
    node->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    step({0.2});
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    step({1});
    EXPECT_EQ(after, 0);

    // A call that removes its own node from the scene and stops it: the node lives until the
    // call has returned.
    auto bubble = Sprite::create();
    scene->addChild(bubble);
    Sprite* weak = bubble.get();
    bubble->runAction(Sequence::create({DelayTime::create(0.1f), CallFuncN::create([](Node* n) {
                                            n->removeFromParent();
                                            n->setScale(0);
                                        })}));
    bubble.reset();
    step({0.2});
    EXPECT_EQ(scene->getChildrenCount(), 1u); // only `node` is left
    (void)weak;
}

TEST_F(ActionTest, RunningActionHoldsItsTargetUntilItEnds) {
    auto drop = Sprite::create();
    scene->addChild(drop);
    drop->runAction(MoveBy::create(1, {0, -100}));
    Node* raw = drop.get();
    drop->removeFromParent(false); // out of the scene, its action kept (paused)
    EXPECT_EQ(raw->refCount(), 2); // ours and the action's
    drop.reset();
    EXPECT_EQ(raw->refCount(), 1);
    raw->stopAllActions(); // last reference gone: the node is freed (ASan would catch misuse)
}

TEST_F(ActionTest, CallFuncNDPassesNodeAndData) {
    int data = 5;
    Node* seen = nullptr;
    void* seenData = nullptr;
    node->runAction(CallFuncND::create(
        [&](Node* n, void* d) {
            seen = n;
            seenData = d;
        },
        &data));
    step({0.016});
    EXPECT_EQ(seen, node.get());
    EXPECT_EQ(seenData, &data);
}

TEST_F(ActionTest, ActionsWaitUntilTheNodeIsInTheRunningScene) {
    auto loose = Sprite::create();
    loose->runAction(MoveTo::create(0.5f, {50, 0}));
    step({1});
    EXPECT_EQ(loose->getPositionX(), 0);
    scene->addChild(loose);
    step({0.25});
    EXPECT_FLOAT_EQ(loose->getPositionX(), 25);
}

TEST_F(ActionTest, ATinyMoveLandsOnTheNextFrame) {
    node->runAction(MoveTo::create(0.001f, {7, 7}));
    step({1.0 / 60});
    EXPECT_EQ(node->getPosition(), (Vec2{7, 7}));
}

TEST_F(ActionTest, StopByTagAndRunningAgainRestarts) {
    auto move = MoveBy::create(1, {100, 0});
    move->setTag(42);
    node->setPosition(0, 0);
    node->runAction(move);
    step({0.5});
    EXPECT_EQ(node->getActionByTag(42), move.get());
    node->runAction(move); // restarts from where the node is now
    step({0.5});
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stopActionByTag(42);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->getActionByTag(42), nullptr);
}

TEST_F(ActionTest, AnimateShowsFramesByTimeAndCanRestoreThePicture) {
    auto original = makeTexture("still.png", 8, 8);
    node->setDisplayFrame(original);
    auto animation = Animation::create(0.1f);
    for (const char* name : {"f1.png", "f2.png", "f3.png"})
        animation->addSpriteFrameWithTexture(makeTexture(name, 16, 4));
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.3f);

    node->runAction(Animate::create(animation, true));
    step({0.05});
    EXPECT_EQ(node->imageName(), "f1.png");
    EXPECT_EQ(node->getContentSize(), (Size{16, 4}));
    step({0.1});
    EXPECT_EQ(node->imageName(), "f2.png");
    step({0.1});
    EXPECT_EQ(node->imageName(), "f3.png");
    step({0.1}); // finished: the original picture comes back
    EXPECT_EQ(node->imageName(), "still.png");
    EXPECT_EQ(node->getContentSize(), (Size{8, 8}));

    node->runAction(Animate::create(animation, false));
    step({1});
    EXPECT_EQ(node->imageName(), "f3.png");
}

TEST_F(ActionTest, InstantVisibilityAndPlacement) {
    node->runAction(
        Sequence::create({Hide::create(), DelayTime::create(0.5f), Show::create(), Place::create({3, 4})}));
    step({0.25});
    EXPECT_FALSE(node->isVisible());
    step({0.25});
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), (Vec2{3, 4}));
}

TEST_F(ActionTest, ReplacedSceneReleasesAnimatingNodes) {
    auto drop = Sprite::create();
    Node* raw = drop.get();
    raw->retain(); // watch the count without keeping it alive through a RefPtr
    scene->addChild(drop);
    drop->runAction(RepeatForever::create(MoveBy::create(1, {1, 1})));
    drop.reset();
    EXPECT_EQ(raw->refCount(), 3); // ours, the parent's, the action's
    director().replaceScene(Scene::create());
    step({0.016});
    EXPECT_EQ(raw->refCount(), 1);
    raw->release();
}

} // namespace
