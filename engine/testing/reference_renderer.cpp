// The reference: every covered pixel computed on its own in double, rounded once at the end.
// Kept deliberately plain; the fast renderer is checked against it.
#include "reference_renderer.h"

#include "render/blend_p.h"
#include "render/quad_setup_p.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Red, green, blue and alpha on the 0 to 255 scale, unrounded.
struct Rgba {
    double c[4];
};

// Does no bounds check; sampleBilinear keeps x and y within the quad's texel range.
Rgba texel(const Image& img, int x, int y) {
    const std::uint8_t* p = img.row(y) + x * 4;
    return {{double(p[0]), double(p[1]), double(p[2]), double(p[3])}};
}

Rgba sampleBilinear(const Image& img, const render::QuadSetup& q, double u, double v) {
    // Texel centres lie at half units: u = 2.5 gives su = 2, texel 2 alone, while u = 3 gives 2.5,
    // an even mix of texels 2 and 3. The clamp keeps texels outside the quad's range from bleeding
    // in.
    double su = std::clamp(u - 0.5, double(q.texMinX), double(q.texMaxX));
    double sv = std::clamp(v - 0.5, double(q.texMinY), double(q.texMaxY));
    int m0 = int(std::floor(su)), n0 = int(std::floor(sv));
    double fu = su - m0, fv = sv - n0;
    // At the last texel fu is 0, so the repeated texel adds nothing; the limit only keeps the read
    // in range.
    int m1 = std::min(m0 + 1, q.texMaxX), n1 = std::min(n0 + 1, q.texMaxY);
    Rgba t00 = texel(img, m0, n0), t10 = texel(img, m1, n0), t01 = texel(img, m0, n1),
         t11 = texel(img, m1, n1);
    Rgba out;
    for (int k = 0; k < 4; ++k) {
        double top = t00.c[k] * (1 - fu) + t10.c[k] * fu;
        double bottom = t01.c[k] * (1 - fu) + t11.c[k] * fu;
        out.c[k] = top * (1 - fv) + bottom * fv;
    }
    return out;
}

// Turns a blend factor into a multiplier from 0 to 1 for channel k. The alpha cases use c[3]
// whatever k is.
double factor(std::uint32_t f, const Rgba& s, const Rgba& d, int k) {
    switch (f) {
    case blend::ZERO:
        return 0;
    case blend::ONE:
        return 1;
    case blend::SRC_COLOR:
        return s.c[k] / 255;
    case blend::ONE_MINUS_SRC_COLOR:
        return 1 - s.c[k] / 255;
    case blend::SRC_ALPHA:
        return s.c[3] / 255;
    case blend::ONE_MINUS_SRC_ALPHA:
        return 1 - s.c[3] / 255;
    case blend::DST_ALPHA:
        return d.c[3] / 255;
    case blend::ONE_MINUS_DST_ALPHA:
        return 1 - d.c[3] / 255;
    case blend::DST_COLOR:
        return d.c[k] / 255;
    case blend::ONE_MINUS_DST_COLOR:
        return 1 - d.c[k] / 255;
    default:
        // An unknown factor counts as ZERO.
        return 0;
    }
}

} // namespace

void ReferenceRenderer::drawQuad(const DrawQuad& quad) {
    Framebuffer& fb = *target_;
    render::QuadSetup q;
    if (!render::setupQuad(quad, fb.width(), fb.height(), fb.scale(), q)) return;
    const BlendFunc bf = render::normalizeBlend(quad.blend);
    const double op = quad.opacity / 255.0;
    // Opacity scales the colours as well as alpha, as premultiplied pixels need: a white tint at
    // opacity 128 multiplies all four channels by 128/255.
    const double mod[4] = {quad.tint.r / 255.0 * op, quad.tint.g / 255.0 * op, quad.tint.b / 255.0 * op, op};
    const Image& img = quad.texture->image();

    for (int j = q.y0; j < q.y1; ++j) {
        const double rowX = render::rowConstX(q, j), rowY = render::rowConstY(q, j);
        const double Y = j + 0.5;
        std::uint8_t* row = fb.row(j);
        for (int i = q.x0; i < q.x1; ++i) {
            // The x0 to x1 range is only a bound; this test decides which of its pixels are drawn.
            if (!render::coversX(q, rowX, rowY, i)) continue;
            // Sampled at the pixel's centre, which toTexel maps back into the texture.
            const double X = i + 0.5;
            const double u = q.toTexel.a * X + (q.toTexel.c * Y + q.toTexel.tx);
            const double v = q.toTexel.b * X + (q.toTexel.d * Y + q.toTexel.ty);
            Rgba s = sampleBilinear(img, q, u, v);
            // Done before blending, so source factors see the tinted and faded colour.
            for (int k = 0; k < 4; ++k) s.c[k] *= mod[k];
            std::uint8_t* p = row + i * 4;
            // The pixel as it was before this quad, which both factors refer to.
            Rgba d{{double(p[0]), double(p[1]), double(p[2]), double(p[3])}};
            for (int k = 0; k < 4; ++k) {
                double o = s.c[k] * factor(bf.src, s, d, k) + d.c[k] * factor(bf.dst, s, d, k);
                // The only rounding. Additive blending can pass the top, so 200 + 100 is stored as
                // 255.
                p[k] = std::uint8_t(std::clamp(std::lround(o), 0L, 255L));
            }
        }
    }
}

} // namespace engine
