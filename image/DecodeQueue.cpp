#include "image/DecodeQueue.h"

#include <algorithm>
#include <utility>

namespace {

constexpr size_t kMostWorkers = 8;

}  // namespace

DecodeQueue::DecodeQueue(Decode decodeFunction, Wake wakeFunction, size_t mostWorkers, size_t mostAhead)
    : decode(std::move(decodeFunction)),
      wake(std::move(wakeFunction)),
      workerLimit(std::max<size_t>(mostWorkers, 1)),
      aheadLimit(std::max<size_t>(mostAhead, 1)) {}

DecodeQueue::~DecodeQueue() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        isEnding = true;
        jobs.clear();
    }
    changed.notify_all();
    for (std::thread& worker : workers) worker.join();
}

size_t DecodeQueue::defaultWorkerLimit() {
    // Zero when the library cannot tell.
    const size_t cores = std::thread::hardware_concurrency();
    return std::min(std::max<size_t>(cores, 1), kMostWorkers);
}

uint64_t DecodeQueue::add(std::string path) {
    joinEndedWorkers();
    uint64_t ticket = 0;
    bool needsWorker = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        ticket = nextTicket++;
        jobs.push_back({ticket, std::move(path), JobState::Waiting, nullptr, {}});
        needsWorker = running < workerLimit;
        if (needsWorker) ++running;
    }
    changed.notify_one();
    // A worker finds nothing to do and ends at once if the others took the
    // job first: cheaper than keeping idle threads for a program that
    // mostly opens nothing.
    if (needsWorker) workers.emplace_back(&DecodeQueue::work, this);
    return ticket;
}

bool DecodeQueue::takeNext(DecodedPicture& picture) {
    std::vector<HeldDiagnostic> diagnostics;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (jobs.empty() || jobs.front().state != JobState::Done) return false;
        Job& next = jobs.front();
        picture.ticket = next.ticket;
        picture.image = std::move(next.image);
        diagnostics = std::move(next.diagnostics);
        jobs.pop_front();
    }
    changed.notify_all();  // the ahead limit may let another decode start
    replayDiagnostics(diagnostics);
    return true;
}

void DecodeQueue::cancelThrough(uint64_t lastTicket) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        while (!jobs.empty() && jobs.front().ticket <= lastTicket) jobs.pop_front();
    }
    changed.notify_all();
}

void DecodeQueue::cancelAll() { cancelThrough(UINT64_MAX); }

size_t DecodeQueue::waiting() const {
    std::lock_guard<std::mutex> lock(mutex);
    return jobs.size();
}

size_t DecodeQueue::runningWorkers() const {
    std::lock_guard<std::mutex> lock(mutex);
    return running;
}

DecodeQueue::Job* DecodeQueue::findJob(uint64_t ticket) {
    if (jobs.empty() || ticket < jobs.front().ticket) return nullptr;
    const uint64_t index = ticket - jobs.front().ticket;
    return index < jobs.size() ? &jobs[static_cast<size_t>(index)] : nullptr;
}

DecodeQueue::Job* DecodeQueue::nextToStart() {
    const size_t window = std::min(jobs.size(), aheadLimit);
    for (size_t i = 0; i < window; ++i) {
        if (jobs[i].state == JobState::Waiting) return &jobs[i];
    }
    return nullptr;
}

bool DecodeQueue::hasWaitingJob() const {
    return std::any_of(jobs.begin(), jobs.end(), [](const Job& job) { return job.state == JobState::Waiting; });
}

// Each worker decodes what the ahead limit lets start, waits while only
// jobs past that limit are left, and ends when no job is left to start.
void DecodeQueue::work() {
    std::unique_lock<std::mutex> lock(mutex);
    while (!isEnding) {
        Job* job = nextToStart();
        if (!job) {
            if (!hasWaitingJob()) break;
            changed.wait(lock);
            continue;
        }
        job->state = JobState::Decoding;
        const uint64_t ticket = job->ticket;
        const std::string path = job->path;
        lock.unlock();
        std::vector<HeldDiagnostic> diagnostics;
        ImagePtr image;
        {
            const DiagnosticHold hold(diagnostics);
            image = decode(path);
        }
        lock.lock();
        // The job is gone when it was cancelled meanwhile: the picture is dropped.
        job = findJob(ticket);
        if (!job) continue;
        job->image = std::move(image);
        job->diagnostics = std::move(diagnostics);
        job->state = JobState::Done;
        if (job == &jobs.front()) {
            lock.unlock();
            wake();
            lock.lock();
        }
    }
    --running;
    endedWorkers.push_back(std::this_thread::get_id());
}

void DecodeQueue::joinEndedWorkers() {
    std::vector<std::thread::id> ended;
    {
        std::lock_guard<std::mutex> lock(mutex);
        ended.swap(endedWorkers);
    }
    for (const std::thread::id id : ended) {
        const auto worker = std::find_if(workers.begin(), workers.end(),
                                         [id](const std::thread& thread) { return thread.get_id() == id; });
        // Its loop has ended: the join waits for no more than its return.
        worker->join();
        workers.erase(worker);
    }
}
