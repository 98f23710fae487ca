#include "render/damage_p.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine::render {
namespace {

int clampToInt(double v, int lo, int hi) {
    if (!(v > lo)) return lo; // NaN too
    if (v >= hi) return hi;
    return static_cast<int>(v);
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// What joining two rectangles costs beyond drawing both: the pixels of neither.
long long joinCost(const PixelRect& a, const PixelRect& b) {
    return unite(a, b).area() - a.area() - b.area();
}

// Below this many spare pixels two rectangles are drawn as one: going over the quads again for
// a second rectangle costs about as much.
constexpr long long kJoinSlack = 64 * 64;

// The positions in `seq` of a longest strictly increasing run of its values, in order.
std::vector<std::size_t> longestIncreasing(const std::vector<std::int64_t>& seq) {
    std::vector<std::size_t> tails; // tails[k]: position ending the best run of length k + 1
    std::vector<std::size_t> prev(seq.size());
    for (std::size_t i = 0; i < seq.size(); ++i) {
        auto at = std::lower_bound(tails.begin(), tails.end(), seq[i],
                                   [&](std::size_t t, std::int64_t v) { return seq[t] < v; });
        prev[i] = at == tails.begin() ? i : *(at - 1);
        if (at == tails.end()) {
            tails.push_back(i);
        } else {
            *at = i;
        }
    }
    std::vector<std::size_t> run(tails.size());
    if (tails.empty()) return run;
    std::size_t i = tails.back();
    for (std::size_t k = run.size(); k-- > 0; i = prev[i]) run[k] = i;
    return run;
}

} // namespace

QuadSignature::QuadSignature(const DrawQuad& quad) {
    texture = quad.texture ? quad.texture->serial() : 0;
    texRect[0] = quad.texRect.origin.x;
    texRect[1] = quad.texRect.origin.y;
    texRect[2] = quad.texRect.size.width;
    texRect[3] = quad.texRect.size.height;
    const Affine& t = quad.transform;
    const float m[6] = {t.a, t.b, t.c, t.d, t.tx, t.ty};
    std::memcpy(transform, m, sizeof m);
    blendSrc = quad.blend.src;
    blendDst = quad.blend.dst;
    tint[0] = quad.tint.r;
    tint[1] = quad.tint.g;
    tint[2] = quad.tint.b;
    opacity = quad.opacity;
    flipX = quad.flipX;
    flipY = quad.flipY;
}

bool QuadSignature::operator==(const QuadSignature& o) const {
    return std::memcmp(this, &o, sizeof *this) == 0;
}

std::uint64_t QuadSignature::hash() const {
    std::uint64_t words[8];
    std::memcpy(words, this, sizeof words);
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::uint64_t w : words) {
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    return h;
}

PixelRect quadBox(const QuadSignature& quad, int width, int height, float scale) {
    const double w = quad.texRect[2], h = quad.texRect[3];
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h) || width <= 0 || height <= 0)
        return {};
    // Local -> pixel, as the renderer maps it: the node transform, then design units to pixels
    // with y flipped.
    const float* A = quad.transform;
    const double s = scale;
    const double pa = s * A[0], pb = -s * A[1], pc = s * A[2], pd = -s * A[3], ptx = s * A[4],
                 pty = height - s * A[5];
    double minX = ptx, maxX = ptx, minY = pty, maxY = pty;
    const double corners[3][2] = {{w, 0}, {0, h}, {w, h}};
    for (const auto& c : corners) {
        const double X = pa * c[0] + pc * c[1] + ptx, Y = pb * c[0] + pd * c[1] + pty;
        minX = std::min(minX, X);
        maxX = std::max(maxX, X);
        minY = std::min(minY, Y);
        maxY = std::max(maxY, Y);
    }
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY))
        return {};
    if (maxX <= 0 || maxY <= 0 || minX >= width || minY >= height) return {};
    return {clampToInt(std::floor(minX) - 1, 0, width), clampToInt(std::floor(minY) - 1, 0, height),
            clampToInt(std::ceil(maxX) + 1, 0, width), clampToInt(std::ceil(maxY) + 1, 0, height)};
}

void QuadList::assign(const std::vector<DrawQuad>& quads) {
    sigs_.clear();
    sigs_.reserve(quads.size());
    for (const DrawQuad& q : quads) sigs_.emplace_back(q);
    boxes_.assign(quads.size(), PixelRect{});
    known_.assign(quads.size(), 0);
}

const PixelRect& QuadList::box(std::size_t i, const Framebuffer& fb) {
    if (!known_[i]) {
        boxes_[i] = quadBox(sigs_[i], fb.width(), fb.height(), fb.scale());
        known_[i] = 1;
    }
    return boxes_[i];
}

void diffFrames(QuadList& before, QuadList& after, const Framebuffer& fb, std::vector<PixelRect>& damage) {
    const std::size_t n = before.size(), m = after.size();
    // Most frames change a few quads: what leads and trails unchanged needs no look-up.
    std::size_t lead = 0;
    while (lead < n && lead < m && before[lead] == after[lead]) ++lead;
    std::size_t trail = 0;
    while (trail < n - lead && trail < m - lead && before[n - 1 - trail] == after[m - 1 - trail]) ++trail;
    const std::size_t oldEnd = n - trail, newEnd = m - trail;
    if (lead == oldEnd && lead == newEnd) return;

    // Match each quad in between to the first unmatched old one with the same signature.
    std::vector<std::pair<std::uint64_t, std::size_t>> index;
    index.reserve(oldEnd - lead);
    for (std::size_t i = lead; i < oldEnd; ++i) index.emplace_back(before[i].hash(), i);
    std::sort(index.begin(), index.end());
    std::vector<std::uint8_t> used(oldEnd - lead, 0);
    std::vector<std::int64_t> matched;   // old positions, in the new order
    std::vector<std::size_t> matchedNew; // the new positions they belong to
    for (std::size_t j = lead; j < newEnd; ++j) {
        const std::uint64_t h = after[j].hash();
        auto it = std::lower_bound(index.begin(), index.end(), std::make_pair(h, std::size_t{0}));
        bool found = false;
        for (; it != index.end() && it->first == h; ++it) {
            const std::size_t i = it->second;
            if (used[i - lead] || !(before[i] == after[j])) continue;
            used[i - lead] = 1;
            matched.push_back(static_cast<std::int64_t>(i));
            matchedNew.push_back(j);
            found = true;
            break;
        }
        if (!found) damage.push_back(after.box(j, fb)); // new, or changed
    }
    for (std::size_t i = lead; i < oldEnd; ++i)
        if (!used[i - lead]) damage.push_back(before.box(i, fb)); // gone, or changed
    // Unchanged quads that kept their order among the others leave their pixels alone; the
    // rest moved in the drawing order, so whatever they overlap may now be above or below them.
    const std::vector<std::size_t> kept = longestIncreasing(matched);
    std::size_t k = 0;
    for (std::size_t r = 0; r < matched.size(); ++r) {
        if (k < kept.size() && kept[k] == r) {
            ++k;
            continue;
        }
        damage.push_back(after.box(matchedNew[r], fb));
    }
}

std::vector<PixelRect> mergeDamage(const std::vector<PixelRect>& boxes, const PixelRect& bounds,
                                   std::size_t most) {
    most = std::max<std::size_t>(most, 1);
    std::vector<PixelRect> out;
    // Adds `r` to `out` (whose rectangles never overlap), joining it with every rectangle it
    // overlaps or is cheap to join with, until it stands alone.
    auto add = [&out](PixelRect r) {
        for (bool joined = true; joined;) {
            joined = false;
            for (std::size_t i = 0; i < out.size(); ++i) {
                if (!r.intersects(out[i]) && joinCost(r, out[i]) > kJoinSlack) continue;
                r = unite(r, out[i]);
                out[i] = out.back();
                out.pop_back();
                joined = true;
                break;
            }
        }
        out.push_back(r);
    };
    for (const PixelRect& b : boxes) {
        const PixelRect r{std::max(b.x0, bounds.x0), std::max(b.y0, bounds.y0), std::min(b.x1, bounds.x1),
                          std::min(b.y1, bounds.y1)};
        if (!r.empty()) add(r);
    }
    while (out.size() > most) {
        std::size_t bi = 0, bj = 1;
        long long best = -1;
        for (std::size_t i = 0; i < out.size(); ++i) {
            for (std::size_t j = i + 1; j < out.size(); ++j) {
                const long long cost = joinCost(out[i], out[j]);
                if (best < 0 || cost < best) {
                    best = cost;
                    bi = i;
                    bj = j;
                }
            }
        }
        const PixelRect r = unite(out[bi], out[bj]);
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(bj));
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(bi));
        add(r);
    }
    return out;
}

} // namespace engine::render
