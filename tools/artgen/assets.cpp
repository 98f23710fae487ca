#include "assets.h"

#include "engine/png_writer.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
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

// The game decodes every picture when a screen first shows it, so the files are written for
// quick decoding: the Up filter only (libpng's adaptive choice picks Paeth often, whose decoding
// is the slowest part of loading a full-screen picture), RGB when the picture is opaque.
//
// libdeflate level 9: the pictures come out about 5 % smaller than at level 6 (zlib's level 6
// gave the same size as libdeflate's), decode just as fast, and the whole set still takes a
// few seconds; levels 10 to 12 save another 7 % for eight times the time.
constexpr int kArtLevel = 9;

std::string encodePng(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    engine::Image image;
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
    const engine::PngEncodeResult png = engine::encodePng(image, !opaque, {kArtLevel, engine::PngFilter::Up});
    if (!png.ok()) {
        std::fprintf(stderr, "artgen: cannot encode a %dx%d picture: %s\n", w, h, png.error.c_str());
        return {};
    }
    return std::string(png.bytes.begin(), png.bytes.end());
}

std::string fileBytes(const Asset& a) {
    if (a.isPicture()) return encodePng(render(a).get());
    return a.bytes();
}

bool writeAll(const std::filesystem::path& dir, unsigned jobs) {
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
            const std::string data = fileBytes(a);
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

    std::ofstream list(dir / "manifest.txt", std::ios::trunc);
    for (const Asset& a : all) list << a.name << '\n';
    list.close();
    if (!list) {
        std::fprintf(stderr, "artgen: cannot write manifest.txt\n");
        return false;
    }
    return true;
}

} // namespace artgen
