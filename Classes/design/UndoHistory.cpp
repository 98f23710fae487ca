/*
 * Builds undo steps by comparing a snapshot taken in begin() with the state found in commit().
 * Changed canvas tiles are kept packed and changed stickers as their old poses; undo() writes the
 * newest step back and drops it. Calls to begin() and commit() must pair up: open_ counts the
 * nesting, only the outermost pair records, and undo() refuses while an action is open. bytes_ is
 * the sum of the packed bytes in steps_, so adding, evicting and undoing a step must each adjust
 * it.
 */
#include "design/UndoHistory.h"

#include "design/DesignLayout.h"
#include "design/StickerBoard.h"

#include "engine/render_target.h"
#include "engine/sprite.h"

#include <algorithm>
#include <cstring>

namespace vellora::design {
namespace {

// Runs of a tile's pixels: a byte n < 128 is followed by n + 1 pixels as they are; a byte
// n >= 128 by one pixel that repeats n - 126 times. Never more than 1/128 larger than the pixels.
void pack(const std::uint8_t* pixels, std::size_t count, std::vector<std::uint8_t>& out) {
    // Copying the four bytes into a word avoids any alignment demand on the buffer; the words are
    // only compared, so byte order does not matter.
    auto at = [pixels](std::size_t i) {
        std::uint32_t v;
        std::memcpy(&v, pixels + i * 4, 4);
        return v;
    };
    std::size_t i = 0;
    while (i < count) {
        // A run ends at 129 because 126 + 129 = 255 fills the byte. A full tile of one colour,
        // 1024 pixels, becomes seven runs of 129 and one of 121: 8 x 5 = 40 bytes instead of 4096.
        std::size_t run = 1;
        while (i + run < count && run < 129 && at(i + run) == at(i)) ++run;
        if (run >= 2) {
            out.push_back(static_cast<std::uint8_t>(126 + run));
            out.insert(out.end(), pixels + i * 4, pixels + i * 4 + 4);
            i += run;
            continue;
        }
        // Plain pixels up to the next pair of equal ones.
        std::size_t n = 1;
        while (i + n < count && n < 128 && !(i + n + 1 < count && at(i + n) == at(i + n + 1))) ++n;
        // n is 1 to 128 here, so the byte is 0 to 127 and cannot be read as a run. For pixels A B
        // B the plain stretch stops after A and writes a 0 followed by A.
        out.push_back(static_cast<std::uint8_t>(n - 1));
        out.insert(out.end(), pixels + i * 4, pixels + (i + n) * 4);
        i += n;
    }
}

// Expects exactly what pack() wrote. The output is cleared first, so undo() can reuse one buffer
// for all tiles.
void unpack(const std::vector<std::uint8_t>& packed, std::vector<std::uint8_t>& pixels) {
    pixels.clear();
    for (std::size_t i = 0; i < packed.size();) {
        const std::uint8_t n = packed[i++];
        if (n < 128) {
            const std::size_t bytes = (std::size_t{n} + 1) * 4;
            pixels.insert(pixels.end(), packed.begin() + static_cast<long>(i),
                          packed.begin() + static_cast<long>(i + bytes));
            i += bytes;
        } else {
            for (int k = 0; k < n - 126; ++k)
                pixels.insert(pixels.end(), packed.begin() + static_cast<long>(i),
                              packed.begin() + static_cast<long>(i + 4));
            i += 4;
        }
    }
}

} // namespace

void UndoHistory::attach(engine::RenderTarget* canvas, StickerBoard* stickers) {
    canvas_ = canvas;
    stickers_ = stickers;
}

// Entry i always belongs to tag kFirstStickerTag + i, which commit() relies on when it indexes the
// older list. A tag whose sprite is gone still gets an entry, with present false, so the positions
// do not shift.
std::vector<UndoHistory::StickerPose> UndoHistory::poses() const {
    std::vector<StickerPose> out;
    if (!stickers_) return out;
    for (int i = 0; i < stickers_->stickerCount; ++i) {
        const int tag = kFirstStickerTag + i;
        StickerPose pose;
        pose.tag = tag;
        if (const engine::Sprite* s = stickers_->sticker(tag)) {
            pose.present = true;
            pose.position = s->getPosition();
            pose.scale = {s->getScaleX(), s->getScaleY()};
            pose.mirrored = s->isFlipX();
        }
        out.push_back(pose);
    }
    return out;
}

void UndoHistory::begin() {
    if (open_++ > 0) return;
    if (canvas_) {
        const engine::Framebuffer& fb = canvas_->framebuffer();
        before_.assign(fb.data(), fb.data() + fb.byteSize());
    }
    posesBefore_ = poses();
    stickerCountBefore_ = stickers_ ? stickers_->stickerCount : 0;
}

void UndoHistory::commit() {
    if (open_ == 0 || --open_ > 0) return;
    Step step;
    // If no canvas was attached at begin(), or its size has changed since, the snapshot does not
    // match and only the stickers are compared.
    if (canvas_ && before_.size() == canvas_->framebuffer().byteSize()) {
        const engine::Framebuffer& fb = canvas_->framebuffer();
        const int w = fb.width(), h = fb.height();
        std::vector<std::uint8_t> tilePixels;
        for (int ty = 0; ty < h; ty += kTile) {
            for (int tx = 0; tx < w; tx += kTile) {
                // Tiles at the far edges are cut to fit: a canvas 100 pixels wide ends with a tile
                // at x 96 that is 4 wide.
                const int tw = std::min(kTile, w - tx), th = std::min(kTile, h - ty);
                const std::size_t rowBytes = static_cast<std::size_t>(tw) * 4;
                auto was = [&](int y) {
                    return before_.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                             static_cast<std::size_t>(tx)) *
                                                4;
                };
                bool changed = false;
                for (int y = ty; y < ty + th && !changed; ++y)
                    changed =
                        std::memcmp(was(y), fb.row(y) + static_cast<std::size_t>(tx) * 4, rowBytes) != 0;
                if (!changed) continue;
                tilePixels.clear();
                for (int y = ty; y < ty + th; ++y)
                    tilePixels.insert(tilePixels.end(), was(y), was(y) + rowBytes);
                Tile tile{tx, ty, tw, th, {}};
                pack(tilePixels.data(), static_cast<std::size_t>(tw) * static_cast<std::size_t>(th),
                     tile.packed);
                step.bytes += tile.packed.size();
                step.tiles.push_back(std::move(tile));
            }
        }
    }
    const std::vector<StickerPose> now = poses();
    for (const StickerPose& after : now) {
        const std::size_t i = static_cast<std::size_t>(after.tag - kFirstStickerTag);
        // A tag past the end of the snapshot belongs to a sticker added during this action;
        // present = false makes undo remove it.
        const StickerPose before =
            i < posesBefore_.size() ? posesBefore_[i] : StickerPose{after.tag, false, {}, {}, false};
        if (!(before == after)) step.stickers.push_back(before);
    }
    // clear() keeps the capacity, so the next begin() can refill the buffer without allocating
    // again.
    before_.clear();
    if (step.tiles.empty() && step.stickers.empty()) return;

    bytes_ += step.bytes;
    steps_.push_back(std::move(step));
    // The newest step survives even if it alone exceeds kMaxBytes. With 40 steps held, a 41st
    // pushes out the oldest.
    while (steps_.size() > 1 && (steps_.size() > kMaxSteps || bytes_ > kMaxBytes)) {
        bytes_ -= steps_.front().bytes;
        steps_.pop_front();
    }
}

void UndoHistory::restore(const StickerPose& pose) const {
    engine::Sprite* s = stickers_ ? stickers_->sticker(pose.tag) : nullptr;
    if (!s) return;
    // A sticker still gliding in would otherwise carry on from where it is put back.
    s->stopAllActions();
    if (!pose.present) {
        // The selection is dropped before the sprite goes, so selectedSticker does not keep naming
        // a removed sticker.
        if (stickers_->selectedSticker == pose.tag) stickers_->release();
        s->removeFromParent();
        return;
    }
    s->setPosition(pose.position);
    s->setScale(pose.scale.x, pose.scale.y);
    s->setFlipX(pose.mirrored);
}

bool UndoHistory::undo() {
    if (steps_.empty() || open_ > 0) return false;
    const Step& step = steps_.back();
    std::vector<std::uint8_t> pixels;
    for (const Tile& tile : step.tiles) {
        unpack(tile.packed, pixels);
        canvas_->writePixels(tile.x, tile.y, tile.width, tile.height, pixels.data());
    }
    for (const StickerPose& pose : step.stickers) restore(pose);
    // step refers to the element inside steps_, so its size has to be read before pop_back()
    // destroys it.
    bytes_ -= step.bytes;
    steps_.pop_back();
    return true;
}

} // namespace vellora::design
