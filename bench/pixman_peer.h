// The same draw list drawn by pixman, the general-purpose compositor we measure against.
#pragma once

#include "bench_content.h"
#include "engine/framebuffer.h"

#include <pixman.h>

#include <map>

namespace bench {

// Holds pixman images for the frame's textures and the framebuffer, made once up front so
// the timed loop measures compositing only.
class PixmanPeer {
public:
    PixmanPeer(const HeavyFrame& frame, engine::Framebuffer& fb);
    ~PixmanPeer();
    PixmanPeer(const PixmanPeer&) = delete;
    PixmanPeer& operator=(const PixmanPeer&) = delete;

    // Every quad with OVER, bilinear filtering and the quad's own transform, composited over
    // the whole bounding box of the transformed picture (which is what pixman can do).
    void draw();

private:
    struct Item {
        pixman_image_t* src;
        pixman_transform_t transform;
        bool translateOnly;
        int srcX, srcY;
        int x, y, w, h; // destination box, clipped
    };
    std::map<const engine::Texture*, pixman_image_t*> images_;
    std::vector<Item> items_;
    pixman_image_t* dst_ = nullptr;
};

} // namespace bench
