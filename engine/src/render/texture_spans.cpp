#include "render/texture_spans_p.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine::render {
namespace {

// Stretches shorter than this are not worth a run of their own.
constexpr int kMinRun = 4;

RunKind kindOf(const std::uint8_t* p) {
    if (p[3] == 255) return RunKind::Opaque;
    if ((p[0] | p[1] | p[2] | p[3]) == 0) return RunKind::Clear;
    return RunKind::Mixed;
}

void appendRun(std::vector<Run>& runs, std::size_t rowBegin, Run r) {
    if (runs.size() > rowBegin && runs.back().kind == r.kind) {
        runs.back().length += r.length;
    } else {
        runs.push_back(r);
    }
}

void buildRuns(const Image& img, TextureSpans& s) {
    s.rowStart.assign(static_cast<std::size_t>(img.height) + 1, 0);
    std::vector<Run> raw;
    for (int y = 0; y < img.height; ++y) {
        const std::uint8_t* row = img.row(y);
        raw.clear();
        for (int x = 0; x < img.width;) {
            RunKind k = kindOf(row + x * 4);
            int end = x + 1;
            while (end < img.width && kindOf(row + end * 4) == k) ++end;
            raw.push_back({x, end - x, k});
            x = end;
        }
        // Fold short stretches into Mixed; a short run at the row's ends keeps its kind only if
        // it is the whole row.
        std::size_t begin = s.runs.size();
        for (Run r : raw) {
            if (r.length < kMinRun && r.length < img.width) r.kind = RunKind::Mixed;
            appendRun(s.runs, begin, r);
        }
        s.rowStart[y + 1] = static_cast<std::uint32_t>(s.runs.size());
    }
    s.hasRuns = true;
}

void buildClearBlocks(const Image& img, TextureSpans& s) {
    const int w = img.width, h = img.height;
    std::vector<std::uint8_t> clear(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = img.row(y);
        for (int x = 0; x < w; ++x) {
            std::uint32_t v;
            std::memcpy(&v, row + x * 4, 4);
            clear[static_cast<std::size_t>(y) * w + x] = v == 0;
        }
    }
    s.clearBlock.assign(clear.size() + 4, 0);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* r0 = &clear[static_cast<std::size_t>(y) * w];
        const std::uint8_t* r1 = &clear[static_cast<std::size_t>(std::min(y + 1, h - 1)) * w];
        std::uint8_t* out = &s.clearBlock[static_cast<std::size_t>(y) * w];
        for (int x = 0; x < w; ++x) {
            int x1 = std::min(x + 1, w - 1);
            out[x] = r0[x] & r0[x1] & r1[x] & r1[x1];
        }
    }
    s.nonClear = buildNonClearBands(s.clearBlock.data(), w, h);
}

} // namespace

TextureSpans& spansFor(const Texture& texture, bool needClearBlocks) {
    TextureSpans* s = texture.renderSpans();
    if (!s) {
        auto made = std::make_shared<TextureSpans>();
        s = made.get();
        texture.setRenderSpans(std::move(made));
    }
    if (!s->hasRuns) buildRuns(texture.image(), *s);
    if (needClearBlocks && s->clearBlock.empty() && !texture.image().empty()) buildClearBlocks(texture.image(), *s);
    return *s;
}

} // namespace engine::render
