/*
 * Checks delivery and removal of observers in the process-wide notification centre, and the random
 * numbers drawn from separate generators and from the shared seeded one. Each notification
 * callback appends to one list, so a single comparison shows both who ran and in what order. The
 * random tests use fixed seeds, so their statistical bounds give the same verdict on every run.
 */
#include "engine/engine_reset.h"
#include "engine/notification.h"
#include "engine/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace engine {
namespace {

// Resets on both sides because the callbacks capture the running test object; one left registered
// would refer to a destroyed fixture.
class NotificationTest : public ::testing::Test {
protected:
    void SetUp() override { EngineReset::notifications(); }
    void TearDown() override { EngineReset::notifications(); }

    // Bound before SetUp runs, so the reset must leave the same object in place.
    NotificationCenter& center = NotificationCenter::get();
    std::vector<std::string> calls;
    int a = 0, b = 0, c = 0; // owners
};

TEST_F(NotificationTest, ObserversRunInOrderForTheirNameOnly) {
    center.addObserver(&a, "event_come_to_foreground", [&] { calls.push_back("a"); });
    center.addObserver(&b, "other", [&] { calls.push_back("b other"); });
    center.addObserver(&b, "event_come_to_foreground", [&] { calls.push_back("b"); });
    center.postNotification("event_come_to_foreground");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    // Owner and name together pick the registration, so b keeps its one for "other".
    center.removeObserver(&b, "event_come_to_foreground");
    calls.clear();
    center.postNotification("event_come_to_foreground");
    center.postNotification("other");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b other"}));

    center.removeObserver(&b);
    center.removeObserver(&a);
    EXPECT_EQ(center.observerCount(), 0u);
}

TEST_F(NotificationTest, CallbacksMayAddAndRemoveObservers) {
    center.addObserver(&a, "n", [&] {
        calls.push_back("a");
        // The callback still uses its captures after this call, so the centre must keep the
        // running function alive until it returns.
        center.removeObserver(&a); // itself, while running
        center.removeObserver(&b); // a later one of the same post
        center.addObserver(&c, "n", [&] { calls.push_back("c"); });
    });
    center.addObserver(&b, "n", [&] { calls.push_back("b"); });
    center.postNotification("n");
    // b was removed before its turn, and c, added during the post, waits for the next one.
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
    center.postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST(Random, MatchesThePcg32ReferenceSequence) {
    // Reference output of PCG32 seeded with initstate 42, initseq 54.
    RandomGenerator g(42, 54);
    const std::uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t e : expected) EXPECT_EQ(g.nextUInt32(), e);
}

TEST(Random, SameSeedSameSequenceAndReseedingRestarts) {
    seedRandom(1234);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(randomInt(0, 1000));
    seedRandom(1234);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(randomInt(0, 1000), first[i]);
    seedRandom(1235);
    int same = 0;
    // Chance matches have odds of about 1 in 1001 per draw, so a few are tolerated.
    for (int i = 0; i < 20; ++i) same += randomInt(0, 1000) == first[i];
    EXPECT_LT(same, 5);
}

TEST(Random, IntegersCoverTheInclusiveRange) {
    struct Case {
        int lo, hi;
    } cases[] = {
        {1, 4}, {-3, 3}, {5, 5}, {4, 1}, {INT_MIN, INT_MIN + 2}, {INT_MAX - 1, INT_MAX}, {INT_MIN, INT_MAX}};
    RandomGenerator g(7);
    for (const Case& c : cases) {
        int lo = std::min(c.lo, c.hi), hi = std::max(c.lo, c.hi);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = g.nextInt(c.lo, c.hi);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seen.insert(v);
        }
        // Widened before subtracting, since the full int range spans 4294967296 values.
        long long span = static_cast<long long>(hi) - lo + 1;
        if (span < 10) {
            EXPECT_EQ(static_cast<long long>(seen.size()), span) << c.lo << ".." << c.hi;
        }
    }
}

TEST(Random, UnitFloatsStayBelowOne) {
    RandomGenerator g(99);
    float lowest = 1, highest = 0;
    for (int i = 0; i < 100000; ++i) {
        float f = g.next01();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        lowest = std::min(lowest, f);
        highest = std::max(highest, f);
    }
    // About 100 of the 100000 draws should land in each outer thousandth.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

} // namespace
} // namespace engine
