// A window that takes file drops from other programs and prints each
// dropped path on its standard output, for the end-to-end tests:
//   zavel_droptarget copy|move [FOLDER]
// "move" moves the files into FOLDER when one is given.
#include <windows.h>
#include <ole2.h>

#include <cstdio>
#include <cstring>

#include "testsupport/FileDropTarget_win.h"

namespace {

constexpr const wchar_t* kClassName = L"ZavelDropTarget";
constexpr const wchar_t* kTitle = L"zavel drop target";

LRESULT CALLBACK windowProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(window, msg, wp, lp);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || (std::strcmp(argv[1], "copy") != 0 && std::strcmp(argv[1], "move") != 0)) {
        std::fprintf(stderr, "usage: zavel_droptarget copy|move [FOLDER]\n");
        return 2;
    }
    const DWORD effect = std::strcmp(argv[1], "copy") == 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    if (FAILED(OleInitialize(nullptr))) return 1;
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, kClassName, kTitle, WS_POPUP, 600, 400, 300, 200, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    if (!window) return 1;
    FileDropTarget* target = new FileDropTarget(effect, argc > 2 ? argv[2] : "");
    target->AddRef();
    if (RegisterDragDrop(window, target) != S_OK) return 1;
    // Shown only once it takes drops: a test waits for the window, then drags.
    ShowWindow(window, SW_SHOW);
    size_t reported = 0;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        DispatchMessageW(&msg);
        for (; reported < target->droppedPaths().size(); ++reported) {
            std::printf("dropped %s\n", target->droppedPaths()[reported].c_str());
            std::fflush(stdout);
        }
    }
    RevokeDragDrop(window);
    target->Release();
    OleUninitialize();
    return 0;
}
