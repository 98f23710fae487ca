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

// A copy or a skip longer than this pays for a call of its own.
constexpr int kLongRun = 32;

// Row y's runs as stretches (see TextureSpans::stretches).
void appendStretches(TextureSpans& s, std::size_t firstRun) {
    int from = 0, to = 0; // the stretch being gathered, [from, to)
    auto send = [&] {
        if (from < to) s.stretches.push_back({from, to - from, false});
        from = to = 0;
    };
    for (std::size_t r = firstRun; r < s.runs.size(); ++r) {
        const Run& run = s.runs[r];
        if (run.kind == RunKind::Clear) {
            if (run.length >= kLongRun) send();
        } else if (run.kind == RunKind::Opaque && run.length >= kLongRun) {
            send();
            s.stretches.push_back({run.x, run.length, true});
        } else {
            if (from == to) from = run.x;
            to = run.x + run.length;
        }
    }
    send();
}

void buildRuns(const Image& img, TextureSpans& s) {
    s.rowStart.assign(static_cast<std::size_t>(img.height) + 1, 0);
    s.stretchStart.assign(static_cast<std::size_t>(img.height) + 1, 0);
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
        appendStretches(s, begin);
        s.stretchStart[y + 1] = static_cast<std::uint32_t>(s.stretches.size());
    }
    s.hasRuns = true;
}

} // namespace

TextureSpans& spansFor(const Texture& texture, bool needNonClear) {
    TextureSpans* s = texture.renderSpans();
    if (!s) {
        auto made = std::make_shared<TextureSpans>();
        s = made.get();
        texture.setRenderSpans(std::move(made));
    }
    if (!s->hasRuns) buildRuns(texture.image(), *s);
    if (needNonClear && !s->hasNonClear) {
        s->nonClear = buildNonClearBands(texture.image());
        s->hasNonClear = true;
    }
    return *s;
}

} // namespace engine::render
