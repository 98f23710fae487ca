#include "assets.h"

#include "engine/image.h"
#include "engine/png_writer.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace artgen {

const char* groupName(Group g) {
    switch (g) {
    case Group::Characters:
        return "characters";
    case Group::Hair:
        return "hair";
    case Group::Tools:
        return "tools";
    case Group::Accessories:
        return "accessories";
    case Group::Decoration:
        return "decoration";
    case Group::Backgrounds:
        return "backgrounds";
    case Group::Sounds:
        return "sounds";
    case Group::Particles:
        return "particles";
    }
    return "?";
}

void addPicture(AssetList& out, std::string name, Group g, int w, int h,
                std::function<void(cairo_t*)> paint) {
    Asset a;
    a.name = std::move(name);
    a.group = g;
    a.width = w;
    a.height = h;
    a.paint = std::move(paint);
    out.push_back(std::move(a));
}

const AssetList& manifest() {
    static const AssetList all = [] {
        AssetList list;
        addCharacterArt(list);
        addHairArt(list);
        addToolArt(list);
        addInterfaceArt(list);
        addAccessoryArt(list);
        addDecorationArt(list);
        addGalleryArt(list);
        addBackgroundArt(list);
        addSounds(list);
        addParticles(list);
        return list;
    }();
    return all;
}

Surface render(const Asset& a) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, a.width, a.height));
    cairo_t* cr = cairo_create(s.get());
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    a.paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

// The pictures are most of the game's download and are decoded each time a screen first shows
// them, so they are written small and quick to read: each row takes whichever of the None, Sub
// and Up filters adds the fewest bytes when tried (Average and Paeth, which libpng's adaptive
// choice picks often, are the slowest to undo, and on this art they would save under half a
// percent), the edges of shapes keep the colour of the shape (the same decoded pixels, 3.5 %
// smaller), RGB when the picture is opaque, at libdeflate's strongest level. That level costs
// about eight times the time of level 9 for 10 % smaller files; the whole set takes a few
// minutes of one core, and a build that already has the pictures reuses them (`--reuse`).
constexpr engine::PngEncodeOptions kShippedEncoding{engine::kMaxPngLevel,
                                                    engine::PngFilter::SmallestQuickDecode,
                                                    /*matchEdgeColours=*/true};
// Review sheets are looked at once: written quickly.
constexpr engine::PngEncodeOptions kReviewEncoding{1, engine::PngFilter::Up};

Picture pictureOf(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    Picture picture;
    engine::Image& image = picture.image;
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<std::size_t>(w) * h * 4);
    bool opaque = true;
    for (int y = 0; y < h; ++y) {
        // cairo's ARGB32 is premultiplied, one native-endian word per pixel; the engine's
        // images are premultiplied too, as bytes R, G, B, A.
        const auto* src = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        std::uint8_t* dst = image.row(y);
        for (int x = 0; x < w; ++x, dst += 4) {
            const std::uint32_t p = src[x];
            dst[0] = static_cast<std::uint8_t>(p >> 16);
            dst[1] = static_cast<std::uint8_t>(p >> 8);
            dst[2] = static_cast<std::uint8_t>(p);
            dst[3] = static_cast<std::uint8_t>(p >> 24);
            opaque = opaque && dst[3] == 255;
        }
    }
    picture.opaque = opaque;
    return picture;
}

namespace {

std::string encode(const Picture& p, const engine::PngEncodeOptions& options) {
    const engine::PngEncodeResult png = engine::encodePng(p.image, !p.opaque, options);
    if (!png.ok()) {
        std::fprintf(stderr, "artgen: cannot encode a %dx%d picture: %s\n", p.image.width, p.image.height,
                     png.error.c_str());
        return {};
    }
    return std::string(png.bytes.begin(), png.bytes.end());
}

std::string readWhole(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return {};
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Byte 25 of a PNG file, in its IHDR, is the colour type: 2 RGB, 6 RGBA.
constexpr std::size_t kColourTypeOffset = 25;

} // namespace

std::string encodePng(cairo_surface_t* s) {
    return encode(pictureOf(s), kShippedEncoding);
}

std::string encodeReviewPng(cairo_surface_t* s) {
    return encode(pictureOf(s), kReviewEncoding);
}

std::string reusablePng(const Picture& p, const std::filesystem::path& file) {
    std::string bytes = readWhole(file);
    if (bytes.size() <= kColourTypeOffset) return {};
    // The layout the encoder would choose, and then exactly the pixels just painted.
    const char colour = p.opaque ? 2 : 6;
    if (bytes[kColourTypeOffset] != colour) return {};
    const engine::ImageResult decoded =
        engine::decodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!decoded.ok() || decoded.image.width != p.image.width || decoded.image.height != p.image.height ||
        decoded.image.pixels != p.image.pixels)
        return {};
    return bytes;
}

std::string fileBytes(const Asset& a, const std::filesystem::path& reuseDir) {
    if (!a.isPicture()) return a.bytes();
    const Picture picture = pictureOf(render(a).get());
    if (!reuseDir.empty()) {
        std::string reused = reusablePng(picture, reuseDir / a.name);
        if (!reused.empty()) return reused;
    }
    return encode(picture, kShippedEncoding);
}

bool writeAll(const std::filesystem::path& dir, unsigned jobs, const std::filesystem::path& reuseDir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "artgen: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return false;
    }
    const AssetList& all = manifest();
    // The heaviest pictures first, so that no thread is left alone with a big one at the end.
    std::vector<std::size_t> order(all.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        return static_cast<long>(all[x].width) * all[x].height >
               static_cast<long>(all[y].width) * all[y].height;
    });
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex errorLock;
    auto worker = [&] {
        for (std::size_t k; !failed && (k = next++) < order.size();) {
            const Asset& a = all[order[k]];
            const std::string data = fileBytes(a, reuseDir);
            const std::filesystem::path path = dir / a.name;
            if (data.empty()) { // the encoder has said why
                failed = true;
                break;
            }
            const std::filesystem::path temp = dir / (a.name + ".part");
            std::ofstream f(temp, std::ios::binary | std::ios::trunc);
            f.write(data.data(), static_cast<std::streamsize>(data.size()));
            f.close();
            std::error_code renameError;
            if (f) std::filesystem::rename(temp, path, renameError);
            if (!f || renameError) {
                std::lock_guard<std::mutex> lock(errorLock);
                std::fprintf(stderr, "artgen: cannot write %s\n", path.string().c_str());
                failed = true;
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < std::max(1u, jobs); ++t) threads.emplace_back(worker);
    for (std::thread& t : threads) t.join();
    if (failed) return false;

    std::vector<std::string> names;
    for (const Asset& a : all) names.push_back(a.name);
    return writeManifest(dir, names);
}

bool writeManifest(const std::filesystem::path& dir, const std::vector<std::string>& names) {
    // What an earlier generator made and this one no longer does (a sound now in another format,
    // a renamed picture) goes, so that nothing stale is played, packed or counted. Only names the
    // old manifest lists, and only plain names in this folder.
    const std::set<std::string> made(names.begin(), names.end());
    std::ifstream old(dir / "manifest.txt");
    std::vector<std::string> stale;
    for (std::string name; std::getline(old, name);)
        if (!name.empty() && !made.count(name) && name.find('/') == std::string::npos && name != "." &&
            name != ".." && name != "manifest.txt")
            stale.push_back(name);
    old.close();

    std::ofstream list(dir / "manifest.txt", std::ios::trunc);
    for (const std::string& name : names) list << name << '\n';
    list.close();
    if (!list) {
        std::fprintf(stderr, "artgen: cannot write manifest.txt\n");
        return false;
    }
    for (const std::string& name : stale) {
        std::error_code ignored; // a file already gone is what was wanted
        std::filesystem::remove(dir / name, ignored);
    }
    return true;
}

} // namespace artgen
