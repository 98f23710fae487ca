/*
 * Turns a scene into JSON by walking its node tree depth first through a JsonWriter. dumpScene()
 * fixes the top-level order: screen name, time, node tree, then state. For the state it opens an
 * object, wraps the writer in a StateWriter adapter and lets the screen node report its own
 * members through it. screenName() and the state both rely on screenOf(), so they describe the
 * same node.
 */
#include "headless/scene_dump.h"

#include "headless/json_writer.h"

#include "engine/inspect.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace engine::headless {
namespace {

class JsonStateWriter final : public StateWriter {
public:
    // Keeps a reference, so the writer must outlive the adapter. An object must be open on that
    // writer, because each callback writes a key and then its value.
    explicit JsonStateWriter(JsonWriter& out) : out_(out) {}
    void number(std::string_view name, double value) override { out_.key(name).number(value); }
    void boolean(std::string_view name, bool value) override { out_.key(name).boolean(value); }
    void numbers(std::string_view name, std::span<const double> values) override {
        out_.key(name).numbers(values);
    }
    void point(std::string_view name, Vec2 value) override { out_.key(name).numbers({value.x, value.y}); }
    void text(std::string_view name, std::string_view value) override { out_.key(name).string(value); }

private:
    JsonWriter& out_;
};

// Recurses once per tree level. Each level indents four more spaces, two for the node's object and
// two for its children array.
void writeNode(JsonWriter& out, const Node& node) {
    out.beginObject();
    out.key("name").string(node.getName());
    out.key("type").string(node.typeName());
    out.key("tag").integer(node.getTag());
    out.key("z").integer(node.getZOrder());
    const Vec2 pos = node.getPosition(), anchor = node.getAnchorPoint();
    const Size size = node.getContentSize();
    out.key("pos").numbers({pos.x, pos.y});
    out.key("anchor").numbers({anchor.x, anchor.y});
    out.key("size").numbers({size.width, size.height});
    out.key("scale").numbers({node.getScaleX(), node.getScaleY()});
    // Only a node caught in a card flip has a turn; the others' entries stay as they were.
    if (node.getFlipTurn() != 1.0f) out.key("flipTurn").number(node.getFlipTurn());
    out.key("rotation").number(node.getRotation());
    out.key("opacity").integer(node.getOpacity());
    const Color3B c = node.getColor();
    out.key("color").numbers({double(c.r), double(c.g), double(c.b)});
    out.key("visible").boolean(node.isVisible());
    std::string image;
    // The name stays empty for a node that is not a Sprite, and may be empty for one that is; both
    // come out as null.
    if (auto* sprite = dynamic_cast<const Sprite*>(&node)) image = sprite->imageName();
    if (image.empty())
        out.key("image").null();
    else
        out.key("image").string(image);
    const Rect box = node.boundingBox();
    out.key("bbox").numbers({box.origin.x, box.origin.y, box.size.width, box.size.height});
    out.key("actions").integer(static_cast<std::int64_t>(node.numberOfRunningActions()));
    out.key("children").beginArray();
    for (const auto& child : node.getChildren()) writeNode(out, *child);
    out.endArray();
    out.endObject();
}

} // namespace

const Node* screenOf(const Scene* scene) {
    if (!scene) return nullptr;
    const auto& children = scene->getChildren();
    // The pointer is borrowed from the scene's tree, so it is of use only while that node lives.
    return children.empty() ? scene : children.front().get();
}

std::string screenName(const Scene* scene) {
    const Node* screen = screenOf(scene);
    return screen ? screen->typeName() : "";
}

std::string dumpScene(const Scene* scene, double time) {
    JsonWriter out;
    out.beginObject();
    if (scene)
        out.key("screen").string(screenName(scene));
    else
        out.key("screen").null();
    out.key("time").number(time);
    out.key("nodes").beginArray();
    if (scene) writeNode(out, *scene);
    out.endArray();
    out.key("state").beginObject();
    // Without a scene this is null and state stays {}, just as nodes stays []; all four top-level
    // keys are written either way.
    if (const Node* screen = screenOf(scene)) {
        JsonStateWriter state(out);
        screen->inspectState(state);
    }
    out.endObject();
    out.endObject();
    return out.str() + "\n";
}

} // namespace engine::headless
