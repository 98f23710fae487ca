#include "pixman_peer.h"

#include "render/quad_setup_p.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace bench {

PixmanPeer::PixmanPeer(const HeavyFrame& frame, Framebuffer& fb) {
    // Our pixels are R, G, B, A bytes in memory: pixman's a8b8g8r8 on a little-endian machine,
    // premultiplied as pixman expects.
    dst_ = pixman_image_create_bits(PIXMAN_a8b8g8r8, fb.width(), fb.height(),
                                    reinterpret_cast<std::uint32_t*>(fb.data()), fb.width() * 4);
    for (const DrawQuad& q : frame.quads) {
        pixman_image_t*& img = images_[q.texture];
        if (!img) {
            const Image& im = q.texture->image();
            img = pixman_image_create_bits(
                PIXMAN_a8b8g8r8, im.width, im.height,
                reinterpret_cast<std::uint32_t*>(const_cast<std::uint8_t*>(im.pixels.data())), im.width * 4);
            pixman_image_set_filter(img, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        }
        render::QuadSetup s;
        if (!render::setupQuad(q, fb.width(), fb.height(), fb.scale(), s)) continue;
        Item it{};
        it.src = img;
        // pixman maps destination pixel positions to source positions, centres at .5 in both,
        // which is exactly our pixel -> texel map.
        const render::Map2& T = s.toTexel;
        it.translateOnly = T.a == 1 && T.d == 1 && T.b == 0 && T.c == 0 && T.tx == std::floor(T.tx) &&
                           T.ty == std::floor(T.ty);
        pixman_f_transform_t f;
        pixman_f_transform_init_identity(&f);
        f.m[0][0] = T.a;
        f.m[0][1] = T.c;
        f.m[0][2] = T.tx;
        f.m[1][0] = T.b;
        f.m[1][1] = T.d;
        f.m[1][2] = T.ty;
        pixman_transform_from_pixman_f_transform(&it.transform, &f);
        it.x = s.x0;
        it.y = s.y0;
        it.w = s.x1 - s.x0;
        it.h = s.y1 - s.y0;
        it.srcX = it.translateOnly ? it.x + int(T.tx) : it.x;
        it.srcY = it.translateOnly ? it.y + int(T.ty) : it.y;
        items_.push_back(it);
    }
}

PixmanPeer::~PixmanPeer() {
    for (auto& [tex, img] : images_) pixman_image_unref(img);
    if (dst_) pixman_image_unref(dst_);
}

void PixmanPeer::draw() {
    for (Item& it : items_) {
        // An integer translation is handed over as a source offset with no transform, pixman's
        // fastest way to draw it.
        pixman_image_set_transform(it.src, it.translateOnly ? nullptr : &it.transform);
        pixman_image_composite32(PIXMAN_OP_OVER, it.src, nullptr, dst_, it.srcX, it.srcY, 0, 0, it.x, it.y,
                                 it.w, it.h);
    }
}

} // namespace bench
