#include "scene_test_support.h"

#include "engine/sprite.h"

#include <cmath>

using namespace engine;
using scene_test::RecordingCanvas;
using scene_test::SceneTest;
using scene_test::makeTexture;

namespace {

struct TransformCase {
    const char* what;
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    Rect expectedBox;
    Vec2 local, expectedParent; // a local point and where it lands in the parent
};

class NodeTransform : public ::testing::TestWithParam<TransformCase> {};

TEST_P(NodeTransform, BoxAndPointMapping) {
    const TransformCase& c = GetParam();
    auto n = Node::create();
    n->setPosition(c.position);
    n->setAnchorPoint(c.anchor);
    n->setContentSize(c.size);
    n->setScale(c.scaleX, c.scaleY);
    n->setRotation(c.rotation);

    Rect box = n->boundingBox();
    EXPECT_NEAR(box.minX(), c.expectedBox.minX(), 1e-3) << c.what;
    EXPECT_NEAR(box.minY(), c.expectedBox.minY(), 1e-3) << c.what;
    EXPECT_NEAR(box.size.width, c.expectedBox.size.width, 1e-3) << c.what;
    EXPECT_NEAR(box.size.height, c.expectedBox.size.height, 1e-3) << c.what;

    Vec2 p = n->nodeToParentTransform().apply(c.local);
    EXPECT_NEAR(p.x, c.expectedParent.x, 1e-3) << c.what;
    EXPECT_NEAR(p.y, c.expectedParent.y, 1e-3) << c.what;
    // And back again.
    Vec2 back = n->convertToNodeSpace(p);
    EXPECT_NEAR(back.x, c.local.x, 1e-3) << c.what;
    EXPECT_NEAR(back.y, c.local.y, 1e-3) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, NodeTransform,
    ::testing::Values(
        TransformCase{"plain", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, {{10, 20}, {100, 50}}, {100, 50}, {110, 70}},
        TransformCase{"centred anchor", {100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, {{80, 90}, {40, 20}}, {0, 0},
                      {80, 90}},
        TransformCase{"scaled about anchor", {100, 100}, {0.5f, 0.5f}, {40, 20}, 2, 3, 0, {{60, 70}, {80, 60}},
                      {40, 20}, {140, 130}},
        // Clockwise: the top of a strand anchored at its root points right at 90 degrees.
        TransformCase{"rotated 90 clockwise about bottom middle", {0, 0}, {0.5f, 0}, {10, 100}, 1, 1, 90,
                      {{0, -5}, {100, 10}}, {5, 100}, {100, 0}},
        TransformCase{"rotated 45, scaled, anchored", {50, 50}, {0.5f, 0.5f}, {20, 20}, 2, 2, 45,
                      {{50 - 20 * std::sqrt(2.0f), 50 - 20 * std::sqrt(2.0f)},
                       {40 * std::sqrt(2.0f), 40 * std::sqrt(2.0f)}},
                      {20, 10}, {50 + 20 * std::sqrt(0.5f), 50 - 20 * std::sqrt(0.5f)}},
        TransformCase{"mirrored x", {0, 0}, {0, 0}, {10, 10}, -1, 1, 0, {{-10, 0}, {10, 10}}, {10, 0}, {-10, 0}}),
    [](const ::testing::TestParamInfo<TransformCase>& param) { return std::to_string(param.index); });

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
    root->visit(canvas, Affine::identity());
    EXPECT_EQ(canvas.names(), (std::vector<std::string>{"b-1", "e-1", "root", "a0", "c0", "f0", "d2"}));

    // Reordering to the same z moves the child behind its equals.
    root->reorderChild(c0, 0);
    canvas.quads.clear();
    root->visit(canvas, Affine::identity());
    EXPECT_EQ(canvas.names(), (std::vector<std::string>{"b-1", "e-1", "root", "a0", "f0", "c0", "d2"}));
}

} // namespace
