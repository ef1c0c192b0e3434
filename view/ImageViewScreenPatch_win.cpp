#include "image/ScreenCapture_win.h"
#include "base/SystemError_win.h"
#include "view/ImageView_win.h"

// The patch is not kept: the next repaint shows the picture again.
void ImageView::showScreenPatch() {
    RECT client;
    GetClientRect(hwnd, &client);
    const ImagePtr patch = captureScreen(client, reportSystemError);
    if (patch) paintTransient(*patch);
}
