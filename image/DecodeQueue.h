#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/Diagnostics.h"
#include "image/ImageData.h"

// A picture decoded by a worker, handed back in the order of its path.
struct DecodedPicture {
    uint64_t ticket = 0;  // what DecodeQueue::add gave for its path
    ImagePtr image;       // null when the file did not decode
};

// Decodes files on a small pool of worker threads and hands the pictures
// back in the order their paths were added, whatever order the decodes end
// in. The pool keeps no thread while it has nothing to decode. Owned by one
// thread (the user-interface thread), which alone calls its members; the
// workers only decode and call `wake`.
class DecodeQueue {
public:
    // Decodes one path; called on a worker thread, several at once.
    using Decode = std::function<ImagePtr(const std::string& path)>;
    // Called on a worker thread whenever the next picture in order has just
    // become ready, so that its owner calls takeNext without polling.
    using Wake = std::function<void()>;

    // At most `workerLimit` threads decode at once (at least one), and at
    // most `aheadLimit` pictures (at least one) are decoded or decoding
    // before the owner has taken them: the memory a batch takes stays
    // bounded however long it is.
    DecodeQueue(Decode decode, Wake wake, size_t workerLimit, size_t aheadLimit);
    // Drops what has not been taken and waits for every worker to end.
    ~DecodeQueue();
    DecodeQueue(const DecodeQueue&) = delete;
    DecodeQueue& operator=(const DecodeQueue&) = delete;

    // Queues a path behind those added before; returns its ticket, counting
    // up from 1.
    uint64_t add(std::string path);
    // Moves the next picture in order into `picture` once it is decoded, and
    // replays on this thread what its decode wrote to the diagnostics. False
    // when the next one is not ready yet or nothing waits.
    bool takeNext(DecodedPicture& picture);
    // Drops every path up to and including `lastTicket` that has not been
    // taken; a decode already under way ends and is thrown away.
    void cancelThrough(uint64_t lastTicket);
    void cancelAll();

    // The number of paths added and neither taken nor cancelled.
    size_t waiting() const;
    // The worker threads alive now.
    size_t runningWorkers() const;

    // One worker per core, no fewer than one and no more than eight.
    static size_t defaultWorkerLimit();

private:
    enum class JobState { Waiting, Decoding, Done };
    struct Job {
        uint64_t ticket;
        std::string path;
        JobState state = JobState::Waiting;
        ImagePtr image;
        std::vector<HeldDiagnostic> diagnostics;  // what the decode wrote
    };

    void work();
    // The job of this ticket, null once it has been taken or cancelled.
    Job* findJob(uint64_t ticket);
    // The first job no worker has started among those the ahead limit lets
    // start; null for none.
    Job* nextToStart();
    bool hasWaitingJob() const;
    void joinEndedWorkers();

    const Decode decode;
    const Wake wake;
    const size_t workerLimit;
    const size_t aheadLimit;

    mutable std::mutex mutex;
    std::condition_variable changed;  // a job was added, taken or cancelled, or the queue ends
    std::deque<Job> jobs;             // consecutive tickets, the next to hand back first
    uint64_t nextTicket = 1;
    bool isEnding = false;
    size_t running = 0;                         // workers whose loop has not ended
    std::vector<std::thread> workers;           // touched by the owner only
    std::vector<std::thread::id> endedWorkers;  // workers whose loop has ended, to be joined
};
