// The decoration screen's undo. Each step is one action of the child's: a paint stroke from
// touch-down to touch-up, a sticker added, a sticker moved, mirrored or pinched, the clear tab.
// A step keeps only what the action changed, as it was before: the canvas tiles whose pixels
// differ (32 x 32 pixels each, packed by runs of equal pixels, so paint over an empty canvas or
// in one colour costs a few bytes a tile) and the stickers whose place, size or mirroring
// differ. Undo writes exactly those back, so canvas and stickers come back bit for bit; the
// photo under the canvas is never touched.
//
// Memory: at most kMaxSteps steps and kMaxBytes bytes of packed tiles together; past either the
// oldest step is forgotten. A single step holds at most one packed copy of the canvas (3 MB
// unpacked for the 768 x 1024 window), and the begin/commit scratch is one more copy.
#pragma once

#include "engine/geometry.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace engine {
class RenderTarget;
}

namespace vellora::design {

class StickerBoard;

class UndoHistory {
public:
    static constexpr int kMaxSteps = 40;
    static constexpr std::size_t kMaxBytes = std::size_t{24} << 20;
    static constexpr int kTile = 32;

    void attach(engine::RenderTarget* canvas, StickerBoard* stickers);

    // An action starts: what the canvas and the stickers are now is what undo goes back to.
    // A begin inside an open action joins it (the clear tab pressed mid-stroke is one step).
    void begin();
    // The action is over: whatever changed since its begin becomes one step; nothing changed,
    // no step.
    void commit();
    // Takes the newest step back; false when there is none.
    bool undo();

    int steps() const { return static_cast<int>(steps_.size()); }
    std::size_t bytes() const { return bytes_; }

private:
    struct StickerPose {
        int tag = 0;
        bool present = false; // false: the step made it
        engine::Vec2 position;
        engine::Vec2 scale;
        bool mirrored = false;
        friend bool operator==(const StickerPose&, const StickerPose&) = default;
    };
    struct Tile {
        int x = 0, y = 0, width = 0, height = 0; // pixels
        std::vector<std::uint8_t> packed;
    };
    struct Step {
        std::vector<Tile> tiles;
        std::vector<StickerPose> stickers;
        std::size_t bytes = 0;
    };

    std::vector<StickerPose> poses() const;
    void restore(const StickerPose& pose) const;

    engine::RenderTarget* canvas_ = nullptr;
    StickerBoard* stickers_ = nullptr;
    int open_ = 0;
    std::vector<std::uint8_t> before_;
    std::vector<StickerPose> posesBefore_;
    int stickerCountBefore_ = 0;
    std::deque<Step> steps_;
    std::size_t bytes_ = 0;
};

} // namespace vellora::design
