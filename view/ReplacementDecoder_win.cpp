#include "view/ReplacementDecoder_win.h"

#include <utility>

#include "image/ImageLoader.h"
#include "view/ImageView_win.h"

namespace {

// Two pictures at most are decoded ahead of the windows that take them: a
// drop is one picture, and a second drop on the same window makes the
// first one's picture useless.
constexpr size_t kPicturesAhead = 2;

}  // namespace

std::unique_ptr<ReplacementDecoder> ReplacementDecoder::create(HINSTANCE instance) {
    std::unique_ptr<ReplacementDecoder> decoder(new ReplacementDecoder());
    ReplacementDecoder* self = decoder.get();
    decoder->wakeWindow = WakeWindow::create(instance, [self] { self->handOverReady(); });
    if (!decoder->wakeWindow) return nullptr;
    decoder->queue = std::make_unique<DecodeQueue>(
        [](const std::string& path) { return ImagePtr(loadImageFile(path.c_str())); }, decoder->wakeWindow->waker(),
        kPicturesAhead, kPicturesAhead);
    return decoder;
}

uint64_t ReplacementDecoder::request(HWND window, std::string path) {
    targets.push_back(window);
    return queue->add(std::move(path));
}

// The window is looked up afresh: a closed window's handle finds no view,
// and a view that has asked for another picture since, or a new window
// under a reused handle, does not wait for this ticket.
void ReplacementDecoder::handOverReady() {
    DecodedPicture picture;
    while (queue->takeNext(picture)) {
        const HWND target = targets.front();
        targets.pop_front();
        if (ImageView* view = ImageView::fromWindow(target)) view->takeReplacement(picture.ticket, std::move(picture.image));
        picture.image.reset();
    }
}
