#include "assets.h"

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

static cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string encodePng(cairo_surface_t* s) {
    std::string bytes;
    cairo_surface_write_to_png_stream(s, appendBytes, &bytes);
    return bytes;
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
