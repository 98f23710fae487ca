#include "gles/texture_store.h"

#include "gles/gl_generation_p.h"

#include "engine/log.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace engine::gles {
namespace {

constexpr int kBorder = 1;
std::uint64_t uploads = 0;

void setSampling() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

struct AtlasPage {
    GLuint name = 0;
    std::uint64_t made = 0;
    int side = 0;
    int x = 0, shelfY = 0, shelfHeight = 0; // the shelf being filled
    int pictures = 0;

    ~AtlasPage() {
        if (name && made == contextGeneration()) glDeleteTextures(1, &name);
    }
    // Room for a w x h block (its border included): its top-left corner, or false.
    bool take(int w, int h, int& atX, int& atY) {
        if (x + w > side) {
            shelfY += shelfHeight;
            x = shelfHeight = 0;
        }
        if (w > side || shelfY + h > side) return false;
        atX = x;
        atY = shelfY;
        x += w;
        shelfHeight = std::max(shelfHeight, h);
        return true;
    }
};

// Pages of the current context, the one being filled last.
std::vector<std::shared_ptr<AtlasPage>> pages;

void dropPage(const std::shared_ptr<AtlasPage>& page) {
    auto it = std::find(pages.begin(), pages.end(), page);
    if (it != pages.end()) pages.erase(it);
}

// An engine texture's uploaded copy: a GL texture of its own or a place in an atlas page.
struct GlTexture : GpuTextureData {
    std::uint64_t made = 0;
    GLuint own = 0;
    std::shared_ptr<AtlasPage> page;
    TexturePlace place;

    ~GlTexture() override {
        if (made != contextGeneration()) return; // its context is gone, and its names with it
        if (own) glDeleteTextures(1, &own);
        if (page && --page->pictures == 0) {
            if (!pages.empty() && pages.back() == page) {
                page->x = page->shelfY = page->shelfHeight = 0; // the page being filled starts over
            } else {
                dropPage(page);
            }
        }
    }
};

// The picture with its edge texels repeated once all round.
std::vector<std::uint8_t> withBorder(const Image& img) {
    const int w = img.width + 2 * kBorder, h = img.height + 2 * kBorder;
    std::vector<std::uint8_t> out(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* src = img.row(std::clamp(y - kBorder, 0, img.height - 1));
        std::uint8_t* dst = &out[std::size_t(y) * w * 4];
        std::memcpy(dst + kBorder * 4, src, std::size_t(img.width) * 4);
        for (int b = 0; b < kBorder; ++b) {
            std::memcpy(dst + b * 4, src, 4);
            std::memcpy(dst + (w - 1 - b) * 4, src + (img.width - 1) * 4, 4);
        }
    }
    return out;
}

std::shared_ptr<AtlasPage> newPage(int side) {
    auto page = std::make_shared<AtlasPage>();
    page->side = side;
    page->made = contextGeneration();
    glGenTextures(1, &page->name);
    glBindTexture(GL_TEXTURE_2D, page->name);
    setSampling();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    pages.push_back(page);
    return page;
}

bool placeInAtlas(const Texture& texture, int maxSide, GlTexture& out) {
    const int side = std::min(kAtlasSide, maxSide);
    const int w = texture.width() + 2 * kBorder, h = texture.height() + 2 * kBorder;
    if (w > side || h > side) return false;
    if (!pages.empty() && pages.back()->made != contextGeneration()) pages.clear();
    int x = 0, y = 0;
    if (pages.empty() || !pages.back()->take(w, h, x, y)) {
        if (!newPage(side)->take(w, h, x, y)) return false;
    }
    out.page = pages.back();
    ++out.page->pictures;
    glBindTexture(GL_TEXTURE_2D, out.page->name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::vector<std::uint8_t> bordered = withBorder(texture.image());
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bordered.data());
    out.place = {out.page->name, float(x + kBorder), float(y + kBorder), side, side};
    return true;
}

} // namespace

TexturePlace placeTexture(const Texture& texture, int maxSide) {
    auto* data = static_cast<GlTexture*>(texture.gpuData());
    if (data && data->made == contextGeneration()) return data->place;
    const int w = texture.width(), h = texture.height();
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) return {};
    auto made = std::make_unique<GlTexture>();
    made->made = contextGeneration();
    if (std::max(w, h) > kAtlasLargest || !placeInAtlas(texture, maxSide, *made)) {
        glGenTextures(1, &made->own);
        glBindTexture(GL_TEXTURE_2D, made->own);
        setSampling();
        // Image rows are top first, so texel row n sits at t = (n + 0.5) / height as the shader expects.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture.image().pixels.data());
        made->place = {made->own, 0, 0, w, h};
    }
    ++uploads;
    const TexturePlace place = made->place;
    texture.setGpuData(std::move(made)); // a stale copy goes without a GL call
    return place;
}

void releaseAtlasPages() {
    for (const auto& page : pages) {
        if (page->made == contextGeneration() && page->name) glDeleteTextures(1, &page->name);
        page->name = 0;
    }
    pages.clear();
}

std::uint64_t uploadCount() {
    return uploads;
}

} // namespace engine::gles
