// shot_compare A.png B.png TOLERANCE: exit 0 when both pictures have the same size and no channel
// of any pixel differs by more than TOLERANCE; otherwise says where they differ most.
#include "engine/image.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

// Both pictures are loaded and checked for equal size, then a single pass gathers the count and
// the worst spot, so the verdict covers the whole picture. Exit 2 means wrong usage; 1 means an
// unreadable file, unequal sizes or too large a difference.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: shot_compare A.png B.png TOLERANCE\n");
        return 2;
    }
    const engine::ImageResult a = engine::loadPngFile(argv[1]);
    const engine::ImageResult b = engine::loadPngFile(argv[2]);
    if (!a.ok() || !b.ok()) {
        std::fprintf(stderr, "cannot read: %s\n", (!a.ok() ? a.error : b.error).c_str());
        return 1;
    }
    // Has to precede the loop, which indexes both pixel arrays by the first picture's size.
    if (a.image.width != b.image.width || a.image.height != b.image.height) {
        std::fprintf(stderr, "%s is %d x %d, %s is %d x %d\n", argv[1], a.image.width, a.image.height,
                     argv[2], b.image.width, b.image.height);
        return 1;
    }
    const int tolerance = std::atoi(argv[3]);
    int worst = 0;
    long over = 0, worstAt = 0;
    const long pixels = long(a.image.width) * a.image.height;
    for (long i = 0; i < pixels; ++i) {
        // The largest channel difference, not the sum: 3, 0, 5 and 1 give 5.
        int d = 0;
        for (int k = 0; k < 4; ++k)
            d = std::max(d, std::abs(int(a.image.pixels[i * 4 + k]) - int(b.image.pixels[i * 4 + k])));
        // Strictly greater, so the first of equally bad pixels is the one reported.
        if (d > worst) {
            worst = d;
            worstAt = i;
        }
        over += d > tolerance;
    }
    if (over > 0) {
        // worstAt counts row by row: at width 13, index 30 prints as 4,2.
        std::fprintf(stderr, "%s: %ld pixels differ by more than %d; the most, %d, at %ld,%ld\n", argv[2],
                     over, tolerance, worst, worstAt % a.image.width, worstAt / a.image.width);
        return 1;
    }
    std::printf("%s: within %d (largest difference %d)\n", argv[2], tolerance, worst);
    return 0;
}
