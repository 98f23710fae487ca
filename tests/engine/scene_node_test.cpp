/*
 * Checks how nodes map points, order their drawing, keep their children and behave with extreme
 * numbers, and how sprites turn their look into quads. A table of transforms goes through one
 * parameterised test, from local space to the parent and back, while the other tests build small
 * trees by hand. Drawing is observed through a recording canvas that collects quads instead of
 * painting, so draw order can be read back as texture names. The SceneTest cases share the one
 * director, which their fixture resets before and after each of them; the transform tests work on
 * bare nodes and need no scene.
 */
#include "scene_test_support.h"

#include "engine/actions.h"
#include "engine/log.h"
#include "engine/sprite.h"

#include <cmath>
#include <limits>

using namespace engine;
using scene_test::makeTexture;
using scene_test::RecordingCanvas;
using scene_test::SceneTest;

namespace {

// The position and both expected values are in the parent's space with y pointing up. The anchor
// is a fraction of the size, while local is in the node's own units before scale and rotation.
struct TransformCase {
    const char* what;
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    Rect expectedBox;
    Vec2 local, expectedParent; // a local point and where it lands in the parent
};

// Not built on SceneTest, so nothing resets the director around these cases; a lone node is enough
// for them.
class NodeTransform : public ::testing::TestWithParam<TransformCase> {};

TEST_P(NodeTransform, BoxAndPointMapping) {
    const TransformCase& c = GetParam();
    auto n = Node::create();
    n->setPosition(c.position);
    n->setAnchorPoint(c.anchor);
    n->setContentSize(c.size);
    n->setScale(c.scaleX, c.scaleY);
    n->setRotation(c.rotation);

    // Comparing the low corner and the size also checks that the box is normalised: scale x of -1
    // on a 10 wide node at 0 must give minX -10 and width +10, not a negative width.
    Rect box = n->boundingBox();
    EXPECT_NEAR(box.minX(), c.expectedBox.minX(), 1e-3) << c.what;
    EXPECT_NEAR(box.minY(), c.expectedBox.minY(), 1e-3) << c.what;
    EXPECT_NEAR(box.size.width, c.expectedBox.size.width, 1e-3) << c.what;
    EXPECT_NEAR(box.size.height, c.expectedBox.size.height, 1e-3) << c.what;

    // The point is taken relative to the anchor, scaled, rotated, then moved to the position. For
    // "scaled about anchor", (40, 20) less the anchor point (20, 10) is (20, 10), times (2, 3) is
    // (40, 30), plus (100, 100) is (140, 130).
    Vec2 p = n->nodeToParentTransform().apply(c.local);
    EXPECT_NEAR(p.x, c.expectedParent.x, 1e-3) << c.what;
    EXPECT_NEAR(p.y, c.expectedParent.y, 1e-3) << c.what;
    // And back again.
    Vec2 back = n->convertToNodeSpace(p);
    // The node has no parent, so its parent space is world space and the inverse mapping must land
    // on the starting point. The tolerance leaves room for float rounding in the sine and cosine.
    EXPECT_NEAR(back.x, c.local.x, 1e-3) << c.what;
    EXPECT_NEAR(back.y, c.local.y, 1e-3) << c.what;
}

// In the 45 degree row the 20 x 20 node becomes a 40 x 40 square whose diagonal, 40 * sqrt(2), is
// the box side. Cases are named by index because gtest accepts just letters, digits and
// underscores in a name, and the descriptions contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, NodeTransform,
    ::testing::Values(
        TransformCase{
            "plain", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, {{10, 20}, {100, 50}}, {100, 50}, {110, 70}},
        TransformCase{"centred anchor",
                      {100, 100},
                      {0.5f, 0.5f},
                      {40, 20},
                      1,
                      1,
                      0,
                      {{80, 90}, {40, 20}},
                      {0, 0},
                      {80, 90}},
        TransformCase{"scaled about anchor",
                      {100, 100},
                      {0.5f, 0.5f},
                      {40, 20},
                      2,
                      3,
                      0,
                      {{60, 70}, {80, 60}},
                      {40, 20},
                      {140, 130}},
        // Clockwise: the top of a strand anchored at its root points right at 90 degrees.
        TransformCase{"rotated 90 clockwise about bottom middle",
                      {0, 0},
                      {0.5f, 0},
                      {10, 100},
                      1,
                      1,
                      90,
                      {{0, -5}, {100, 10}},
                      {5, 100},
                      {100, 0}},
        TransformCase{"rotated 45, scaled, anchored",
                      {50, 50},
                      {0.5f, 0.5f},
                      {20, 20},
                      2,
                      2,
                      45,
                      {{50 - 20 * std::sqrt(2.0f), 50 - 20 * std::sqrt(2.0f)},
                       {40 * std::sqrt(2.0f), 40 * std::sqrt(2.0f)}},
                      {20, 10},
                      {50 + 20 * std::sqrt(0.5f), 50 - 20 * std::sqrt(0.5f)}},
        TransformCase{
            "mirrored x", {0, 0}, {0, 0}, {10, 10}, -1, 1, 0, {{-10, 0}, {10, 10}}, {10, 0}, {-10, 0}}),
    [](const ::testing::TestParamInfo<TransformCase>& param) { return std::to_string(param.index); });

// The parent's scale applies to the child's offset as well as to its points: (1, 1) plus (10, 5)
// is (11, 6), doubled and moved by (100, 200) it is (122, 212).
TEST(NodeTransformChain, WorldTransformComposesParents) {
    auto parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    auto child = Node::create();
    child->setPosition(10, 5);
    parent->addChild(child);
    Vec2 w = child->convertToWorldSpace({1, 1});
    EXPECT_FLOAT_EQ(w.x, 100 + 2 * 11);
    EXPECT_FLOAT_EQ(w.y, 200 + 2 * 6);
    Vec2 back = child->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 1, 1e-4);
}

TEST_F(SceneTest, ZOrderKeepsInsertionOrderAndDrawsNegativeZBeforeParent) {
    auto root = Sprite::createWithTexture(makeTexture("root"));
    // The returned raw pointer stays valid after the local reference goes, because root holds the
    // child from addChild on. The digits in each name repeat its z, which makes the expected order
    // readable.
    auto add = [&](const char* name, int z) {
        auto s = Sprite::createWithTexture(makeTexture(name));
        root->addChild(s, z);
        return s.get();
    };
    add("a0", 0);
    add("b-1", -1);
    Sprite* c0 = add("c0", 0);
    add("d2", 2);
    add("e-1", -1);
    add("f0", 0);
    RecordingCanvas canvas;
    // Visiting root directly with an identity transform draws the tree without any scene. Children
    // below zero come first, then root itself, then the rest by rising z, with equal z in
    // insertion order.
    root->visit(canvas, Affine::identity());
    EXPECT_EQ(canvas.names(), (std::vector<std::string>{"b-1", "e-1", "root", "a0", "c0", "f0", "d2"}));

    // Reordering to the same z moves the child behind its equals.
    root->reorderChild(c0, 0);
    // The canvas appends, so without clearing the second pass would be compared together with the
    // first one's seven quads.
    canvas.quads.clear();
    root->visit(canvas, Affine::identity());
    EXPECT_EQ(canvas.names(), (std::vector<std::string>{"b-1", "e-1", "root", "a0", "f0", "c0", "d2"}));
}

} // namespace

namespace {

// Lookups, removal by tag and removal from the child's side must leave both ends of the link
// cleared. The local references keep a and b alive after the parent lets go, so they can still be
// questioned.
TEST_F(SceneTest, ChildrenFoundByTagAndNameAndRemovedCleanly) {
    auto parent = Node::create();
    auto a = Node::create();
    a->setName("faceSprite");
    parent->addChild(a, 0, 1001);
    auto b = Node::create();
    parent->addChild(b, -3, 1002);
    EXPECT_EQ(parent->getChildByTag(1001), a.get());
    EXPECT_EQ(parent->getChildByName("faceSprite"), a.get());
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    EXPECT_EQ(b->getZOrder(), -3);
    EXPECT_EQ(b->getParent(), parent.get());

    parent->removeChildByTag(1001);
    EXPECT_EQ(parent->getChildByTag(1001), nullptr);
    EXPECT_EQ(a->getParent(), nullptr);
    b->removeFromParent();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // Removing something that is not a child changes nothing.
    parent->removeChild(a.get());
    // One reference is the local a. A count of 0 would mean that the removal of a stranger
    // released a reference the parent did not hold.
    EXPECT_EQ(a->refCount(), 1);
}

TEST_F(SceneTest, AddingToAnotherParentMovesTheChild) {
    auto first = Node::create();
    auto second = Node::create();
    auto child = Node::create();
    first->addChild(child);
    // No removal from first comes before this: addChild itself has to detach the child, or it
    // would sit in two child lists with one parent pointer.
    second->addChild(child, 4);
    EXPECT_EQ(first->getChildrenCount(), 0u);
    EXPECT_EQ(child->getParent(), second.get());
    EXPECT_EQ(child->getZOrder(), 4);
}

TEST_F(SceneTest, EnterAndExitFollowTheRunningScene) {
    Scene* scene = runScene();
    auto n = Node::create();
    auto kid = Node::create();
    n->addChild(kid);
    // Having a parent is not enough to run; the chain has to reach the running scene. Adding n
    // below then starts kid too, and removing n stops both.
    EXPECT_FALSE(kid->isRunning());
    scene->addChild(n);
    EXPECT_TRUE(n->isRunning());
    EXPECT_TRUE(kid->isRunning());
    n->removeFromParent();
    EXPECT_FALSE(n->isRunning());
    EXPECT_FALSE(kid->isRunning());
}

TEST_F(SceneTest, InvisibleNodeSkipsItsWholeSubtree) {
    auto root = Sprite::createWithTexture(makeTexture("root"));
    auto kid = Sprite::createWithTexture(makeTexture("kid"));
    root->addChild(kid);
    // The kid stays visible by its own flag, so an empty canvas shows that the visit stops at the
    // hidden root.
    root->setVisible(false);
    RecordingCanvas canvas;
    root->visit(canvas, Affine::identity());
    EXPECT_TRUE(canvas.quads.empty());
}

// The scene scales about its bottom or top edge by changing the anchor; the change itself
// moves nothing.
TEST_F(SceneTest, SceneAnchorChoosesTheEdgeThatStaysUnderScale) {
    Scene* scene = runScene();
    scene->setAnchorPoint({0.5f, 0});
    // An ordinary node at (0, 0) with anchor x 0.5 would have its box shifted 384 to the left; the
    // scene's box has to stay on the window.
    EXPECT_EQ(scene->boundingBox(), (Rect{{0, 0}, {768, 1024}}));
    scene->setScale(1, 0.5f);
    EXPECT_EQ(scene->boundingBox(), (Rect{{0, 0}, {768, 512}}));
    // Half of 1024 is 512. Held at the bottom the box runs from 0 to 512, held at the top from 512
    // to 1024, with the same scale in both.
    scene->setAnchorPoint({0.5f, 1});
    EXPECT_EQ(scene->boundingBox(), (Rect{{0, 512}, {768, 512}}));
}

// Parked nodes (1e8) and broken numbers must not crash, trap or make hit tests succeed.
TEST_F(SceneTest, ParkedAndNonFiniteNodesStayHarmless) {
    Scene* scene = runScene();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vec2 pos;
        float sx, sy, rot;
        bool coversScreen; // a huge scale really does cover the window
    } cases[] = {
        {{1e8f, 1e8f}, 1, 1, 0, false},
        {{1e8f, 1e8f}, 10, 10, 33, false},
        {{-1e8f, 1e8f}, 1e8f, -1e8f, 0, true},
        {{0, 0}, nan, nan, 0, false},
        {{nan, 10}, 1, 1, nan, false},
        {{inf, -inf}, 1, 1, 1e30f, false},
        {{0, 0}, inf, 0, 0, false},
    };
    for (const Case& c : cases) {
        auto s = Sprite::createWithTexture(makeTexture("strand", 24, 300));
        s->setPosition(c.pos);
        s->setScale(c.sx, c.sy);
        s->setRotation(c.rot);
        scene->addChild(s);
        Rect box = s->boundingBox();
        // (384, 512) is the window centre. In the third case the 24 x 300 strand grows to 2.4e9 x
        // 3e10 around (-1e8, 1e8), so its half width of 1.2e9 reaches past the window even from
        // that far away.
        EXPECT_EQ(box.containsPoint({384, 512}), c.coversScreen);
        // A zero or NaN scale has no inverse, so no particular value is expected; the call just
        // has to return.
        Vec2 local = s->convertToNodeSpace({384, 512});
        (void)local;
        RecordingCanvas canvas;
        director().drawScene(canvas);
        s->runAction(MoveTo::create(0.5f, {nan, 1e8f}));
        s->runAction(FadeTo::create(0.5f, 0));
        director().mainLoop(0.25);
        // The NaN frame falls in the middle of two 0.5 s actions. If it got into their elapsed
        // time they could not finish in the last step, and the count below would not be 0.
        director().mainLoop(nan);
        director().mainLoop(1);
        EXPECT_EQ(s->numberOfRunningActions(), 0u);
        // Takes the strand out so that the next case is drawn and stepped without it.
        s->removeFromParent();
    }
}

TEST_F(SceneTest, SpriteDrawsOneQuadWithItsLookAndKeepsRectOnTextureSwap) {
    Scene* scene = runScene();
    // The sprite takes its content size from the 10 x 8 rectangle, not from the 40 x 20 texture.
    auto s = Sprite::createWithTexture(makeTexture("a.png", 40, 20), Rect{{4, 2}, {10, 8}});
    EXPECT_EQ(s->getContentSize(), (Size{10, 8}));
    s->setPosition(100, 200);
    s->setOpacity(128);
    s->setColor({255, 0, 0});
    s->setFlipX(true);
    s->setBlendFunc(kBlendEraser);
    scene->addChild(s);

    RecordingCanvas canvas;
    director().drawScene(canvas);
    // Asserted rather than expected, since the next line reads the first quad.
    ASSERT_EQ(canvas.quads.size(), 1u);
    const DrawQuad& q = canvas.quads[0];
    EXPECT_EQ(q.texRect, (Rect{{4, 2}, {10, 8}}));
    EXPECT_EQ(q.opacity, 128);
    EXPECT_EQ(q.tint, (Color3B{255, 0, 0}));
    EXPECT_TRUE(q.flipX);
    EXPECT_EQ(q.blend, kBlendEraser);
    // Anchor (0.5, 0.5): the quad's centre sits on the position.
    Vec2 centre = q.transform.apply({5, 4});
    EXPECT_FLOAT_EQ(centre.x, 100);
    EXPECT_FLOAT_EQ(centre.y, 200);

    // Swapping the texture keeps the old cut-out, while setDisplayFrame takes the new picture
    // whole and resizes the sprite to it.
    s->setTexture(makeTexture("b.png", 64, 64));
    EXPECT_EQ(s->imageName(), "b.png");
    EXPECT_EQ(s->getTextureRect(), (Rect{{4, 2}, {10, 8}}));
    s->setDisplayFrame(makeTexture("c.png", 64, 32));
    EXPECT_EQ(s->getTextureRect(), (Rect{{0, 0}, {64, 32}}));
    EXPECT_EQ(s->getContentSize(), (Size{64, 32}));
}

TEST_F(SceneTest, MissingImageGivesAVisibleSpriteNotACrash) {
    // Has to exist before the sprite is created, or the message about the missing file would not
    // be captured.
    LogCapture capture;
    auto s = Sprite::create("no_such_picture_anywhere.png");
    ASSERT_NE(s->getTexture(), nullptr);
    EXPECT_TRUE(s->getTexture()->isPlaceholder());
    EXPECT_TRUE(capture.contains("no_such_picture_anywhere.png"));
}

TEST_F(SceneTest, CascadingMenuOpacityReachesItsChildren) {
    auto parent = Node::create();
    parent->setCascadeOpacityAndColor(true);
    parent->setOpacity(128);
    auto kid = Sprite::createWithTexture(makeTexture("k"));
    kid->setOpacity(128);
    parent->addChild(kid);
    // 128 * 128 / 255 is about 64.25, shown as 64. The kid's own opacity is not overwritten, which
    // is why 128 comes back once cascading is off.
    EXPECT_EQ(kid->getDisplayedOpacity(), 64);
    parent->setCascadeOpacityAndColor(false);
    EXPECT_EQ(kid->getDisplayedOpacity(), 128);
}

} // namespace
