// Where each engine texture lives on the GPU. Textures are uploaded on their first draw; small
// ones (up to kAtlasLargest texels a side) share atlas pages so that quads of different small
// pictures still go in one draw call, larger ones get a GL texture each. The copy is kept with
// the texture (Texture::gpuData) and released with it; an atlas page goes when its last picture
// does.
//
// Each picture in a page has a one-texel border repeating its edge texels. The shader clamps
// sampling to the quad's own texel centres, so the border only keeps the last fraction of a
// bilinear weight at the clamp (the GPU's own rounding) from reaching a neighbour.
//
// After a context loss the pages are made again in the new context with the layout they had, and
// each picture goes back to its old place when it is next drawn (a picture sampled at other atlas
// coordinates rounds its weights differently, so the frame after the loss would differ by a step
// here and there). Places stay taken until their textures go; new pictures go after them.
#pragma once

#include "engine/texture.h"

#include <GLES2/gl2.h>

namespace engine::gles {

inline constexpr int kAtlasLargest = 512;
inline constexpr int kAtlasSide = 2048;

struct TexturePlace {
    GLuint name = 0;                // 0: cannot be drawn (larger than the GPU takes)
    float offsetX = 0, offsetY = 0; // the picture's texel (0, 0) in the GL texture
    int width = 0, height = 0;      // of the GL texture
};

// The texture's place in the current context, uploading it first when it has none there.
// `maxSide` is the context's GL_MAX_TEXTURE_SIZE.
TexturePlace placeTexture(const Texture& texture, int maxSide);
// Atlas pages of the current context are deleted; those of lost contexts forgotten.
void releaseAtlasPages();
std::uint64_t uploadCount();

} // namespace engine::gles
