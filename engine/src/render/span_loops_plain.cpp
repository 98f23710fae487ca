// The span loops one pixel at a time: every processor, and every quad the vector loops do not
// fit (see vectorLoopsFit).
#include "render/span_sampling_p.h"

namespace engine::render {
namespace {

template <class B, bool Mod> struct PlainLoop {
    static void draw(const SpanSource& src, const Span* spans, int n, const Modulation& mod,
                     const GenericBlend& g) {
        const B blend = makeBlend<B>(g);
        for (int s = 0; s < n; ++s) spanScalar<B, Mod>(src, spans[s], blend, mod);
    }
};

constexpr SpanLoops kPlain = spanLoopsOf<PlainLoop>(&overRunScalar);

} // namespace

const SpanLoops& plainSpanLoops() {
    return kPlain;
}

} // namespace engine::render
