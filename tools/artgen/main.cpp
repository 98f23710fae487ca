// artgen: draws every picture, synthesises every sound and writes every particle description the
// game loads.
//
//   artgen --out DIR       write all files and DIR/manifest.txt
//   artgen --list          print the name of every file it makes
//   artgen --sheets DIR    write contact sheets per group and a mock of the play area, for review
//   --jobs N               threads (default: the cores this process may use)
//   --reuse DIR            with --out: take each picture from DIR when the file there is exactly
//                          what would be written (another build's asset folder, or the output
//                          folder itself), instead of compressing it again
#include "assets.h"
#include "sheets.h"

#include "engine/cores.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int usage() {
    std::fprintf(stderr, "usage: artgen --out DIR [--reuse DIR] | --list | --sheets DIR  [--jobs N]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string out, sheets, reuse;
    bool list = false;
    // One job per core this process may run on (its affinity mask, not the machine's count).
    unsigned jobs = static_cast<unsigned>(engine::usableCores());
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (arg == "--sheets" && i + 1 < argc)
            sheets = argv[++i];
        else if (arg == "--reuse" && i + 1 < argc)
            reuse = argv[++i];
        else if (arg == "--list")
            list = true;
        else if (arg == "--jobs" && i + 1 < argc)
            jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        else
            return usage();
    }
    if (out.empty() && sheets.empty() && !list) return usage();
    if (list)
        for (const artgen::Asset& a : artgen::manifest()) std::printf("%s\n", a.name.c_str());
    if (!out.empty()) {
        const auto start = std::chrono::steady_clock::now();
        if (!artgen::writeAll(out, jobs, reuse)) return 1;
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("artgen: %zu files in %s (%.1f s, %u threads)\n", artgen::manifest().size(), out.c_str(),
                    s, jobs);
    }
    if (!sheets.empty() && !artgen::writeSheets(sheets, jobs)) return 1;
    return 0;
}
