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
    // After a context loss: the page of the new context that holds this page's places.
    std::weak_ptr<AtlasPage> carriedTo;

    ~AtlasPage() {
        if (name && made == contextGeneration()) {
            glDeleteTextures(1, &name);
            noteGpuBytes(-std::ptrdiff_t(side) * side * 4, made);
        }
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

// The page of the current context that took over `page`'s places (itself when it is current),
// following the pages through every context lost since; null when none did.
std::shared_ptr<AtlasPage> currentPageFor(const std::shared_ptr<AtlasPage>& page) {
    std::shared_ptr<AtlasPage> p = page;
    while (p && p->made != contextGeneration()) p = p->carriedTo.lock();
    return p;
}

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
        // A copy from a lost context: its names went with the context, but the place it keeps
        // in a page carried over stays taken until the texture goes.
        if (made == contextGeneration() && own) {
            glDeleteTextures(1, &own);
            noteGpuBytes(-std::ptrdiff_t(place.width) * place.height * 4, made);
        }
        std::shared_ptr<AtlasPage> counted = currentPageFor(page);
        // A page of the lost context that is still to be carried over counts its pictures too.
        if (!counted && page && std::find(pages.begin(), pages.end(), page) != pages.end()) counted = page;
        if (counted && --counted->pictures == 0) {
            if (!pages.empty() && pages.back() == counted) {
                counted->x = counted->shelfY = counted->shelfHeight = 0; // the page being filled starts over
            } else {
                dropPage(counted);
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

void upload(const Texture& texture, GlTexture& out, int x, int y);

std::shared_ptr<AtlasPage> newPage(int side) {
    auto page = std::make_shared<AtlasPage>();
    page->side = side;
    page->made = contextGeneration();
    glGenTextures(1, &page->name);
    glBindTexture(GL_TEXTURE_2D, page->name);
    setSampling();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    noteGpuBytes(std::ptrdiff_t(side) * side * 4, page->made);
    pages.push_back(page);
    return page;
}

// A new context: every page of the last one is made again, empty, with its shelves as they
// were, so each picture goes back to the very place it had when it is next drawn. Sampling a
// picture at other atlas coordinates rounds its bilinear weights differently, so a frame drawn
// after a lost surface would not quite be the frame before it.
void carryPagesOver() {
    if (pages.empty() || pages.back()->made == contextGeneration()) return;
    std::vector<std::shared_ptr<AtlasPage>> old;
    old.swap(pages);
    for (const auto& page : old) {
        if (!page->name) continue; // released on purpose: nothing to keep
        auto again = newPage(page->side);
        again->x = page->x;
        again->shelfY = page->shelfY;
        again->shelfHeight = page->shelfHeight;
        again->pictures = page->pictures;
        page->carriedTo = again;
    }
}

bool placeInAtlas(const Texture& texture, int maxSide, GlTexture& out) {
    const int side = std::min(kAtlasSide, maxSide);
    const int w = texture.width() + 2 * kBorder, h = texture.height() + 2 * kBorder;
    if (w > side || h > side) return false;
    carryPagesOver();
    int x = 0, y = 0;
    if (pages.empty() || !pages.back()->take(w, h, x, y)) {
        if (!newPage(side)->take(w, h, x, y)) return false;
    }
    out.page = pages.back();
    ++out.page->pictures;
    upload(texture, out, x, y);
    return true;
}

// The picture back in the place it had in a lost context, when its page was carried over.
bool placeAgain(const Texture& texture, GlTexture& stale, GlTexture& out) {
    carryPagesOver();
    std::shared_ptr<AtlasPage> page = currentPageFor(stale.page);
    if (!page) return false;
    out.page = page;
    stale.page.reset(); // its place now counts for the new copy
    upload(texture, out, int(stale.place.offsetX) - kBorder, int(stale.place.offsetY) - kBorder);
    return true;
}

void upload(const Texture& texture, GlTexture& out, int x, int y) {
    const int w = texture.width() + 2 * kBorder, h = texture.height() + 2 * kBorder;
    const int side = out.page->side;
    glBindTexture(GL_TEXTURE_2D, out.page->name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::vector<std::uint8_t> bordered = withBorder(texture.pixelsForUpload());
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bordered.data());
    out.place = {out.page->name, float(x + kBorder), float(y + kBorder), side, side};
}

} // namespace

TexturePlace placeTexture(const Texture& texture, int maxSide) {
    auto* data = static_cast<GlTexture*>(texture.gpuData());
    if (data && data->made == contextGeneration()) return data->place;
    const int w = texture.width(), h = texture.height();
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) return {};
    auto made = std::make_unique<GlTexture>();
    made->made = contextGeneration();
    const bool placedAgain = data && data->page && placeAgain(texture, *data, *made);
    if (!placedAgain && (std::max(w, h) > kAtlasLargest || !placeInAtlas(texture, maxSide, *made))) {
        glGenTextures(1, &made->own);
        glBindTexture(GL_TEXTURE_2D, made->own);
        setSampling();
        // Image rows are top first, so texel row n sits at t = (n + 0.5) / height as the shader expects.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture.pixelsForUpload().pixels.data());
        made->place = {made->own, 0, 0, w, h};
        noteGpuBytes(std::ptrdiff_t(w) * h * 4, made->made);
    }
    ++uploads;
    const TexturePlace place = made->place;
    texture.setGpuData(std::move(made)); // a stale copy goes without a GL call
    // The GPU has the picture now; a packaged one is decoded again if anything wants it back.
    // Where its ink lies is found first, while the pixels are here: the batch crops to it.
    texture.inkBounds();
    texture.releasePixels();
    return place;
}

void releaseAtlasPages() {
    for (const auto& page : pages) {
        if (page->made == contextGeneration() && page->name) {
            glDeleteTextures(1, &page->name);
            noteGpuBytes(-std::ptrdiff_t(page->side) * page->side * 4, page->made);
        }
        page->name = 0;
    }
    pages.clear();
}

std::uint64_t uploadCount() {
    return uploads;
}

} // namespace engine::gles
