// The drop source and the drag itself.
#include "view/DragOut_win.h"

#include "base/KeyState_win.h"
#include "base/ComObject_win.h"

namespace {


class FileDropSource final : public ComObject<FileDropSource, IDropSource, IID_IDropSource> {
public:
    // The leading button is settled once, here, so the object has to be made while that button
    // counts as down. With both down the left one leads. With neither, both masks stay 0 and match
    // no key state.
    FileDropSource() {
        if (wasKeyDownAtMessage(VK_LBUTTON)) {
            dragButton = MK_LBUTTON;
            cancelButton = MK_RBUTTON;
        } else if (wasKeyDownAtMessage(VK_RBUTTON)) {
            dragButton = MK_RBUTTON;
            cancelButton = MK_LBUTTON;
        }
    }

    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override {
        // Cancelling is tested before the leading button: in a left drag with both held, the key
        // state is 1 | 2 = 3, and 3 & 2 cancels although the left is still down.
        if (escapePressed || (keyState & cancelButton) != 0) return DRAGDROP_S_CANCEL;
        return (keyState & dragButton) != 0 ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

private:
    DWORD dragButton = 0;    // MK_ bit of the button that leads the drag
    DWORD cancelButton = 0;  // MK_ bit of the other one
};

}  // namespace

IDropSource* createFileDropSource() { return createCounted<FileDropSource, IDropSource>(); }

DragOutResult dragOutFile(const std::string& path) {
    IDataObject* data = createFileDataObject(path);
    if (!data) return DragOutResult::None;
    IDropSource* source = createFileDropSource();
    if (!source) {
        data->Release();
        return DragOutResult::None;
    }
    DWORD effect = DROPEFFECT_NONE;
    // Blocks until the drag ends, asking `source` along the way whether to go on. The calling
    // thread must have called OleInitialize.
    const HRESULT outcome = DoDragDrop(data, source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
    // Gives up only the references from creation; a receiver that took its own keeps the data
    // object alive.
    data->Release();
    source->Release();
    // A cancelled drag also returns a success code, so SUCCEEDED could not tell it from a drop.
    if (outcome != DRAGDROP_S_DROP) return DragOutResult::None;
    return effect == DROPEFFECT_COPY ? DragOutResult::Copied : DragOutResult::Moved;
}
