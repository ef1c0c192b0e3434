// Opening files: their pictures decode on worker threads while this thread
// goes on answering the user; the windows open here, in the order the files
// were given, as their pictures arrive.
#include <cassert>

#include "app/ViewManager_win.h"
#include "image/ImageLoader.h"
#include "layoutfile/LayoutReader.h"

namespace {

// Pictures decoded ahead of the window that shows them, per worker: enough
// to keep every worker busy while windows open, and a batch of photographs
// still takes only a few of them in memory at once.
constexpr size_t kPicturesAheadPerWorker = 2;

}  // namespace

// A layout among the paths opens its records in its place: the pictures
// before it form a batch of their own, and so do those after it.
void ViewManager::openFiles(const std::vector<std::string>& paths, int showCommand) {
    OpeningBatch pictures;
    pictures.showCommand = showCommand;
    for (const std::string& path : paths) {
        if (layoutFileVersion(path.c_str()) != 0) {
            queueBatch(std::move(pictures));
            pictures = OpeningBatch();
            pictures.showCommand = showCommand;
            if (loadLayout(path.c_str())) continue;
        }
        LayoutRecord picture;
        picture.path = path;
        addPicture(pictures, std::move(picture));
    }
    queueBatch(std::move(pictures));
}

bool ViewManager::startDecoding() {
    if (decodeQueue) return true;
    wakeWindow = WakeWindow::create(resources->instance, [this] { openReadyPictures(); });
    if (!wakeWindow) return false;
    const size_t workers = DecodeQueue::defaultWorkerLimit();
    decodeQueue = std::make_unique<DecodeQueue>(
        [](const std::string& path) { return ImagePtr(loadImageFile(path.c_str())); }, wakeWindow->waker(), workers,
        workers * kPicturesAheadPerWorker);
    return true;
}

void ViewManager::addPicture(OpeningBatch& batch, LayoutRecord record) {
    const uint64_t ticket = startDecoding() ? decodeQueue->add(record.path) : 0;
    batch.pictures.push_back({ticket, std::move(record)});
}

// Without a decode queue the pictures decode and open here, at once.
void ViewManager::queueBatch(OpeningBatch batch) {
    if (decodeQueue && !batch.pictures.empty()) {
        batches.push_back(std::move(batch));
        return;
    }
    for (const PendingPicture& picture : batch.pictures) {
        if (!openArrivedPicture(batch, picture.record, ImagePtr(loadImageFile(picture.record.path.c_str())))) break;
    }
    finishBatch(batch);
}

// One picture a message: between two windows the user's input and the
// paints get their turn, and the windows open one by one. The next message
// is posted while pictures wait, ready or not; one that finds nothing ready
// does nothing, and the worker's wake brings the next.
void ViewManager::openReadyPictures() {
    // A message box shown while a window opens (the window limit's) runs
    // messages, this one among them: the message after the box takes what
    // arrived meanwhile.
    if (isOpeningPictures) return;
    DecodedPicture picture;
    if (batches.empty() || !decodeQueue->takeNext(picture)) return;
    isOpeningPictures = true;
    OpeningBatch& batch = batches.front();
    const PendingPicture pending = std::move(batch.pictures.front());
    batch.pictures.pop_front();
    assert(pending.ticket == picture.ticket);
    const uint64_t cancelledBefore = cancellations;
    const bool isOpened = openArrivedPicture(batch, pending.record, std::move(picture.image));
    isOpeningPictures = false;
    if (cancellations != cancelledBefore) return;  // the batch is gone
    if (!isOpened && !batch.pictures.empty()) {
        decodeQueue->cancelThrough(batch.pictures.back().ticket);
        batch.pictures.clear();
    }
    if (batch.pictures.empty()) {
        finishBatch(batch);
        batches.pop_front();
    }
    if (!batches.empty()) wakeWindow->waker()();
}

// Every window opens hidden and is shown without activation: each shown
// window comes to the top, so the last one ends on top, and a window the
// user drags meanwhile keeps the focus, and with it the drag.
bool ViewManager::openArrivedPicture(OpeningBatch& batch, const LayoutRecord& record, ImagePtr image) {
    ImageView* view = ImageView::fromWindow(openDecoded(record.path.c_str(), std::move(image), SW_HIDE));
    if (!view) return !isFull();  // when full the user has been told; the rest cannot open either
    if (batch.layout && !restoreRecord(*view, *batch.layout, record)) return true;
    batch.top = view->window();
    ShowWindow(batch.top, SW_SHOWNA);
    UpdateWindow(batch.top);
    return true;
}

// Only the last window is activated, at the end: activating each in turn
// would move the focus, and with it the display's input focus, through
// every window of the batch.
void ViewManager::finishBatch(const OpeningBatch& batch) {
    const bool activates = batch.showCommand != SW_SHOWNOACTIVATE && batch.showCommand != SW_SHOWNA;
    if (activates && batch.top && IsWindow(batch.top) && !GetCapture()) SetForegroundWindow(batch.top);
    if (batch.layout) finishLayout(*batch.layout);
}

// A layout cut short still ends as one that opened whole: its top window
// activated, its budget's excess said.
void ViewManager::cancelOpening() {
    if (decodeQueue) decodeQueue->cancelAll();
    ++cancellations;
    std::deque<OpeningBatch> cancelled;
    cancelled.swap(batches);
    for (const OpeningBatch& batch : cancelled) finishBatch(batch);
}
