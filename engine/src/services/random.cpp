/*
 * Produces random numbers by stepping a 64-bit linear congruential state and scrambling the old
 * state down to 32 bits, in the manner of PCG. Integer and float draws both come from nextUInt32,
 * so they advance one sequence and their order decides the results. The free functions share one
 * process-wide generator that has no lock.
 */
#include "engine/random.h"

namespace engine {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;

RandomGenerator& processGenerator() {
    static RandomGenerator generator;
    return generator;
}

} // namespace

void RandomGenerator::seed(std::uint64_t seedValue, std::uint64_t stream) {
    // The reference seeding: step once, add the seed, step again.
    state_ = 0;
    // The increment must be odd for the state to run through all 2^64 values.
    increment_ = (stream << 1u) | 1u;
    nextUInt32();
    state_ += seedValue;
    nextUInt32();
}

std::uint32_t RandomGenerator::nextUInt32() {
    std::uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // When rot is 0 the mask turns a left shift by 32, which is undefined, into a shift by 0.
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

int RandomGenerator::nextInt(int lo, int hi) {
    if (lo > hi) {
        int t = lo;
        lo = hi;
        hi = t;
    }
    // Widened first, since hi - lo can overflow an int.
    std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    std::uint32_t offset;
    if (range > 0xFFFFFFFFull) {
        offset = nextUInt32(); // the whole int range
    } else {
        // Reject the few values at the bottom that would make some results more likely.
        auto bound = static_cast<std::uint32_t>(range);
        // This is 2^32 mod bound: for bound 6 it is 4, so 0 to 3 are redrawn and the values left
        // divide evenly by 6.
        std::uint32_t threshold = (0u - bound) % bound;
        std::uint32_t r;
        do r = nextUInt32();
        while (r < threshold);
        offset = r % bound;
    }
    return static_cast<int>(static_cast<std::int64_t>(lo) + offset);
}

float RandomGenerator::next01() {
    // A float holds 24 bits exactly, so the largest result is 16777215/16777216 and 1 is never
    // returned.
    return static_cast<float>(nextUInt32() >> 8) * (1.0f / 16777216.0f);
}

void seedRandom(std::uint64_t seed) {
    processGenerator().seed(seed);
}
std::uint32_t randomUInt32() {
    return processGenerator().nextUInt32();
}
int randomInt(int lo, int hi) {
    return processGenerator().nextInt(lo, hi);
}
float random01() {
    return processGenerator().next01();
}

} // namespace engine
