// Decoding the whole generated art, every picture of the folder read into memory first and then
// decoded from it, as the texture cache does on a first visit. Another folder of the same art
// (an older build's, written another way) given on the command line is decoded beside it in the
// same run, so a change to how the pictures are written shows its cost to reading them:
//
//   bench_art [benchmark flags] [OTHER_ASSET_FOLDER ...]
//
// The counters: the pictures' file bytes and their decoded megapixels per second.
#include "engine/image.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Folder {
    std::vector<std::vector<std::uint8_t>> files;
    std::size_t bytes = 0, pixels = 0;
};

// Every .png of the folder's manifest, in its order.
Folder readPictures(const std::filesystem::path& dir) {
    Folder f;
    std::ifstream manifest(dir / "manifest.txt");
    for (std::string name; std::getline(manifest, name);) {
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) continue;
        std::ifstream in(dir / name, std::ios::binary);
        f.files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        f.bytes += f.files.back().size();
    }
    return f;
}

void decodeAll(benchmark::State& state, const Folder& folder) {
    if (folder.files.empty()) {
        state.SkipWithError("no pictures in that folder (no manifest.txt?)");
        return;
    }
    std::size_t pixels = 0;
    for (auto _ : state) {
        pixels = 0;
        for (const std::vector<std::uint8_t>& file : folder.files) {
            const engine::ImageResult decoded = engine::decodePng(file);
            if (!decoded.ok()) {
                state.SkipWithError(decoded.error.c_str());
                return;
            }
            benchmark::DoNotOptimize(decoded.image.pixels.data());
            pixels += static_cast<std::size_t>(decoded.image.width) * decoded.image.height;
        }
    }
    state.counters["pictures"] = static_cast<double>(folder.files.size());
    state.counters["file_MB"] = static_cast<double>(folder.bytes) / 1e6;
    state.counters["Mpixel/s"] =
        benchmark::Counter(static_cast<double>(pixels) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::vector<std::string> dirs = {VELLORA_ASSET_DIR};
    for (int i = 1; i < argc; ++i) dirs.emplace_back(argv[i]);
    static std::vector<Folder> folders; // read before any timing, alive for the whole run
    folders.reserve(dirs.size());
    for (const std::string& dir : dirs) {
        folders.push_back(readPictures(dir));
        const std::string label = dir == VELLORA_ASSET_DIR ? std::string("this_build") : dir;
        benchmark::RegisterBenchmark(("BM_DecodeAllArt/" + label).c_str(), decodeAll,
                                     std::cref(folders.back()))
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
