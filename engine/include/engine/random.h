// Seedable random numbers that give the same sequence for the same seed on every platform.
//
// Contract
// - RandomGenerator is PCG32 (XSH RR, 64-bit state) written out here, so results do not depend
//   on the standard library. The same seed always yields the same sequence.
// - nextUInt32() is uniform over 0..2^32-1; nextInt(lo, hi) is uniform over lo..hi inclusive
//   (bounds given the wrong way round are swapped), with no modulo bias; next01() is a float in
//   [0, 1) with 24 random bits.
// - The process-wide generator behind seedRandom / randomInt / random01 / randomUInt32 starts
//   from seed 0 until seeded. Single-threaded: frame-loop thread only.
#pragma once

#include <cstdint>

namespace engine {

class RandomGenerator {
public:
    // `stream` picks one of 2^63 independent sequences; the default is the one the
    // process-wide generator uses.
    static constexpr std::uint64_t kDefaultStream = 721347520444481703ULL;

    explicit RandomGenerator(std::uint64_t seedValue = 0, std::uint64_t stream = kDefaultStream) {
        seed(seedValue, stream);
    }
    void seed(std::uint64_t seedValue, std::uint64_t stream = kDefaultStream);

    std::uint32_t nextUInt32();
    int nextInt(int lo, int hi);
    float next01();

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1;
};

void seedRandom(std::uint64_t seed);
std::uint32_t randomUInt32();
int randomInt(int lo, int hi);
float random01();

} // namespace engine
