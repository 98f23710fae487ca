// The queue that carries the host's input from its UI thread to the renderer thread, built with
// ThreadSanitizer: threads that push while the renderer thread takes and publishes must neither
// race nor lose, duplicate or reorder an event.
#include "InputQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

#if !defined(__SANITIZE_THREAD__)
#error "this test is meant to be built with -fsanitize=thread"
#endif

namespace {

using vellora::android::InputEvent;
using vellora::android::InputQueue;

// Packs the producer into the touch id and the sequence number into x, so a taken event tells
// which thread sent it and in what place. Floats hold whole numbers this small exactly, so x can
// be compared without tolerance.
InputEvent touch(int producer, int sequence) {
    InputEvent e;
    e.kind = InputEvent::Kind::TouchesMoved;
    e.touches = {{producer, static_cast<float>(sequence), 0}};
    return e;
}

TEST(JniInputQueue, EventsFromSeveralThreadsArriveOnceAndInOrderWhileFramesTake) {
    constexpr int kProducers = 3;
    constexpr int kEach = 3000;
    InputQueue queue;
    std::atomic<int> producing{kProducers};
    std::atomic<bool> sawBackWithoutLaunch{false};

    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
            for (int i = 0; i < kEach; ++i) {
                // A UI thread asks before it sends, as nativeKeyDown does.
                if (queue.backGoesToGame() && !queue.launched()) sawBackWithoutLaunch = true;
                // Never more than the capacity in flight: the frame below keeps up.
                while (!queue.push(touch(p, i))) std::this_thread::yield();
            }
            // Runs only after this thread's last push was accepted, so a zero count means nothing
            // more will be queued.
            --producing;
        });
    }

    // Only the test's own thread runs frames, so these need no lock; the queue is what the threads
    // share.
    std::vector<int> next(kProducers, 0);
    bool duplicatesOrGaps = false;
    std::size_t frames = 0;
    auto frame = [&] {
        // Left unchecked here: a refused push is retried with the same event, so a refusal is not
        // a loss.
        std::size_t dropped = 0;
        for (const InputEvent& e : queue.take(&dropped)) {
            const int p = e.touches.at(0).id;
            if (static_cast<int>(e.touches[0].x) != next[static_cast<std::size_t>(p)])
                duplicatesOrGaps = true;
            // Continues from the event just seen: after 4, a 6 sets the flag and 7 is expected
            // next.
            next[static_cast<std::size_t>(p)] = static_cast<int>(e.touches[0].x) + 1;
        }
        // Launched stays true from the first frame on while the back answer flips each frame, so a
        // producer that sees back going to the game must then see launched as well.
        queue.publish(true, frames % 2 == 0);
        ++frames;
    };
    while (producing.load() > 0) frame();
    for (auto& t : producers) t.join();
    // The last pushes may land after the loop's final take, so one more frame after the joins
    // collects them.
    frame();

    EXPECT_FALSE(duplicatesOrGaps) << "one thread's events came out of order, twice or not at all";
    // Events lost at the very end leave no gap to notice; only this count shows them.
    for (int p = 0; p < kProducers; ++p)
        EXPECT_EQ(next[static_cast<std::size_t>(p)], kEach) << "producer " << p;
    EXPECT_FALSE(sawBackWithoutLaunch);
}

TEST(JniInputQueue, AFullQueueDropsAndCountsWhatComesWhileNoFrameRuns) {
    InputQueue queue;
    std::size_t refused = 0;
    for (std::size_t i = 0; i < InputQueue::kCapacity + 5; ++i)
        if (!queue.push(touch(0, static_cast<int>(i)))) ++refused;
    EXPECT_EQ(refused, 5u);
    std::size_t dropped = 0;
    const auto events = queue.take(&dropped);
    ASSERT_EQ(events.size(), InputQueue::kCapacity);
    EXPECT_EQ(dropped, 5u);
    EXPECT_EQ(events.back().touches[0].x, static_cast<float>(InputQueue::kCapacity - 1))
        << "the oldest are kept";
    EXPECT_TRUE(queue.take(&dropped).empty());
    EXPECT_EQ(dropped, 0u) << "counted once";
}

TEST(JniInputQueue, TheBackKeyGoesToTheGameOnlyOnceItHasLaunched) {
    struct Case {
        bool launched, takesBack, answer;
    };
    for (const Case c : {Case{false, false, false}, Case{false, true, false}, Case{true, false, false},
                         Case{true, true, true}}) {
        // A fresh queue for each row, so no earlier publish can affect the answer.
        InputQueue queue;
        queue.publish(c.launched, c.takesBack);
        EXPECT_EQ(queue.launched(), c.launched);
        EXPECT_EQ(queue.backGoesToGame(), c.answer) << c.launched << c.takesBack;
    }
}

} // namespace
