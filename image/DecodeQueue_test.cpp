#include "image/DecodeQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/DiagnosticCapture.h"

namespace {

// Long enough for any decode here on a loaded machine; a wait that runs out
// fails the test instead of hanging it.
constexpr std::chrono::seconds kPatience(20);

// The decode the queue is given: the path is a number and its picture is
// that many pixels wide, except "bad", which does not decode and says so on
// the error diagnostics. A gated decoder holds each decode until the test
// opens that path's gate.
class GatedDecoder {
public:
    explicit GatedDecoder(bool isGated) : isAllOpen(!isGated) {}

    ImagePtr decode(const std::string& path) {
        std::unique_lock<std::mutex> lock(mutex);
        startedPaths.push_back(path);
        mostAtOnce = std::max(mostAtOnce, ++atOnce);
        changed.notify_all();
        changed.wait(lock, [&] { return isAllOpen || opened.count(path) > 0; });
        --atOnce;
        ++finished;
        changed.notify_all();
        if (path == "bad") {
            writeDiagnostic(DiagnosticStream::Error, "not read: %s\n", path.c_str());
            return nullptr;
        }
        ImagePtr image(newImageData());
        allocatePixels(*image, std::stoi(path), 1, 24);
        return image;
    }
    void open(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        opened.insert(path);
        changed.notify_all();
    }
    void openAll() {
        std::lock_guard<std::mutex> lock(mutex);
        isAllOpen = true;
        changed.notify_all();
    }
    bool waitStarted(size_t count) { return waitFor([&] { return startedPaths.size() >= count; }); }
    bool waitFinished(size_t count) { return waitFor([&] { return finished >= count; }); }
    std::vector<std::string> started() {
        std::lock_guard<std::mutex> lock(mutex);
        return startedPaths;
    }
    size_t most() {
        std::lock_guard<std::mutex> lock(mutex);
        return mostAtOnce;
    }

private:
    template <typename Condition>
    bool waitFor(Condition condition) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, kPatience, condition);
    }
    std::mutex mutex;
    std::condition_variable changed;
    std::set<std::string> opened;
    bool isAllOpen;
    std::vector<std::string> startedPaths;
    size_t finished = 0;
    size_t atOnce = 0;
    size_t mostAtOnce = 0;
};

// What the owner's window does on a wake: the test thread waits for it.
class WakeSignal {
public:
    void wake() {
        std::lock_guard<std::mutex> lock(mutex);
        ++wakes;
        changed.notify_all();
    }
    // Takes the next picture, waiting for wakes until it is ready.
    bool take(DecodeQueue& queue, DecodedPicture& picture) {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            const size_t seen = wakes;
            lock.unlock();
            if (queue.takeNext(picture)) return true;
            lock.lock();
            if (!changed.wait_for(lock, kPatience, [&] { return wakes != seen; })) return false;
        }
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    size_t wakes = 0;
};

// A decoder, a wake signal and the queue that uses both, torn down in that
// order's reverse.
struct Rig {
    Rig(bool isGated, size_t workers, size_t ahead)
        : decoder(isGated),
          queue(std::make_unique<DecodeQueue>([this](const std::string& path) { return decoder.decode(path); },
                                              [this] { signal.wake(); }, workers, ahead)) {}
    std::vector<uint64_t> add(const std::vector<std::string>& paths) {
        std::vector<uint64_t> tickets;
        for (const std::string& path : paths) tickets.push_back(queue->add(path));
        return tickets;
    }
    // Workers end on their own once nothing is left to start; there is no
    // event to wait for, so this yields until they have, within the patience.
    bool workersEnd() {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (queue->runningWorkers() > 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::yield();
        }
        return true;
    }
    GatedDecoder decoder;
    WakeSignal signal;
    std::unique_ptr<DecodeQueue> queue;
};

int widthOf(const DecodedPicture& picture) { return picture.image ? imageWidth(*picture.image) : -1; }

TEST(DecodeQueue, HandsPicturesBackInTheOrderAddedWhateverOrderTheDecodesEndIn) {
    struct Case {
        const char* name;
        std::vector<std::string> gateOrder;  // the last one opened is the first path
    };
    const std::vector<std::string> paths = {"1", "2", "3", "4", "5"};
    const Case cases[] = {
        {"backwards", {"5", "4", "3", "2", "1"}},
        {"the middle first", {"3", "5", "2", "4", "1"}},
        {"the first last only", {"2", "3", "4", "5", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(true, 5, 5);
        const std::vector<uint64_t> tickets = rig.add(paths);
        ASSERT_TRUE(rig.decoder.waitStarted(paths.size()));
        for (size_t i = 0; i + 1 < c.gateOrder.size(); ++i) rig.decoder.open(c.gateOrder[i]);
        ASSERT_TRUE(rig.decoder.waitFinished(paths.size() - 1));
        DecodedPicture early;
        EXPECT_FALSE(rig.queue->takeNext(early)) << "nothing comes out before the first path";
        rig.decoder.open(c.gateOrder.back());
        for (size_t i = 0; i < paths.size(); ++i) {
            DecodedPicture picture;
            ASSERT_TRUE(rig.signal.take(*rig.queue, picture)) << "picture " << i;
            EXPECT_EQ(picture.ticket, tickets[i]);
            EXPECT_EQ(widthOf(picture), std::stoi(paths[i]));
        }
        EXPECT_EQ(rig.queue->waiting(), 0u);
    }
}

TEST(DecodeQueue, AFailingDecodeComesBackEmptyInItsPlaceWithItsMessageInOrder) {
    DiagnosticCapture capture;
    Rig rig(false, 3, 4);
    rig.add({"1", "bad", "3"});
    std::vector<int> widths;
    for (int i = 0; i < 3; ++i) {
        DecodedPicture picture;
        ASSERT_TRUE(rig.signal.take(*rig.queue, picture));
        widths.push_back(widthOf(picture));
        if (i == 0) {
            EXPECT_EQ(capture.take(DiagnosticStream::Error), "") << "said with its own picture, not before";
        }
    }
    EXPECT_EQ(widths, (std::vector<int>{1, -1, 3}));
    EXPECT_EQ(capture.take(DiagnosticStream::Error), "not read: bad\n");
}

TEST(DecodeQueue, CancellingMidBatchDropsTheRestAndLeavesNoWorker) {
    Rig rig(true, 2, 2);
    const std::vector<uint64_t> tickets = rig.add({"1", "2", "3", "4", "5", "6", "7", "8"});
    for (const char* path : {"1", "2", "3"}) rig.decoder.open(path);
    for (int i = 0; i < 3; ++i) {
        DecodedPicture picture;
        ASSERT_TRUE(rig.signal.take(*rig.queue, picture));
        EXPECT_EQ(picture.ticket, tickets[i]);
    }
    ASSERT_TRUE(rig.decoder.waitStarted(5)) << "4 and 5 are under way";
    rig.queue->cancelAll();
    EXPECT_EQ(rig.queue->waiting(), 0u);
    rig.decoder.openAll();
    ASSERT_TRUE(rig.workersEnd());
    DecodedPicture picture;
    EXPECT_FALSE(rig.queue->takeNext(picture)) << "the decodes under way were thrown away";
    EXPECT_EQ(rig.decoder.started(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));

    // The queue goes on with what is added after.
    const uint64_t later = rig.queue->add("9");
    ASSERT_TRUE(rig.signal.take(*rig.queue, picture));
    EXPECT_EQ(picture.ticket, later);
    EXPECT_EQ(widthOf(picture), 9);
}

TEST(DecodeQueue, CancellingThroughATicketKeepsWhatCameAfter) {
    Rig rig(false, 2, 3);
    const std::vector<uint64_t> tickets = rig.add({"1", "2", "3", "4", "5"});
    rig.queue->cancelThrough(tickets[2]);
    std::vector<int> widths;
    DecodedPicture picture;
    while (widths.size() < 2 && rig.signal.take(*rig.queue, picture)) widths.push_back(widthOf(picture));
    EXPECT_EQ(widths, (std::vector<int>{4, 5}));
}

// The owner takes each picture only after the one before it: without the
// ahead limit, four workers would decode all twelve at once.
TEST(DecodeQueue, NoMorePicturesAreDecodedAheadOfTheOwnerThanTheLimit) {
    constexpr size_t kAhead = 3;
    constexpr size_t kCount = 12;
    size_t mostAhead = 0;
    std::mutex aheadMutex;
    WakeSignal signal;
    std::unique_ptr<DecodeQueue> queue;
    queue = std::make_unique<DecodeQueue>(
        [&](const std::string& path) {
            {
                // How far past the last picture handed back this one lies.
                std::lock_guard<std::mutex> lock(aheadMutex);
                const size_t handedBack = kCount - queue->waiting();
                mostAhead = std::max(mostAhead, static_cast<size_t>(std::stoi(path)) - handedBack);
            }
            ImagePtr image(newImageData());
            allocatePixels(*image, 4, 4, 24);
            return image;
        },
        [&] { signal.wake(); }, 4, kAhead);
    std::unique_lock<std::mutex> holdWorkers(aheadMutex);  // until every path is added
    for (size_t i = 1; i <= kCount; ++i) queue->add(std::to_string(i));
    holdWorkers.unlock();
    for (size_t i = 0; i < kCount; ++i) {
        DecodedPicture picture;
        ASSERT_TRUE(signal.take(*queue, picture));
    }
    holdWorkers.lock();
    EXPECT_LE(mostAhead, kAhead);
    EXPECT_GE(mostAhead, 1u);
}

TEST(DecodeQueue, NoMoreDecodesRunAtOnceThanTheWorkerLimit) {
    Rig rig(true, 2, 8);
    rig.add({"1", "2", "3", "4", "5", "6"});
    for (size_t opened = 0; opened < 6; ++opened) {
        ASSERT_TRUE(rig.decoder.waitStarted(std::min<size_t>(opened + 2, 6)));
        rig.decoder.open(std::to_string(opened + 1));
    }
    for (int i = 0; i < 6; ++i) {
        DecodedPicture picture;
        ASSERT_TRUE(rig.signal.take(*rig.queue, picture));
    }
    EXPECT_EQ(rig.decoder.most(), 2u);
    EXPECT_TRUE(rig.workersEnd()) << "no thread stays once everything is handed back";
}

// Ending the queue while decodes are under way waits for them and keeps
// none of their pictures (the leak check would see one).
TEST(DecodeQueue, EndingWithDecodesUnderWayJoinsEveryWorker) {
    auto rig = std::make_unique<Rig>(true, 3, 3);
    rig->add({"1", "2", "3", "4", "5", "6", "7"});
    ASSERT_TRUE(rig->decoder.waitStarted(3));
    rig->decoder.open("1");
    ASSERT_TRUE(rig->decoder.waitFinished(1));
    std::thread opener([&] { rig->decoder.openAll(); });
    rig->queue.reset();
    opener.join();
    EXPECT_TRUE(rig->decoder.waitFinished(rig->decoder.started().size())) << "every decode begun has ended";
}

}  // namespace
