#pragma once
#include <windows.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/WakeWindow_win.h"
#include "base/OwnedMenu_win.h"
#include "base/StackingOrder.h"
#include "iconbar/IconBarOwner.h"
#include "iconbar/IconBar_win.h"
#include "image/DecodeQueue.h"
#include "layoutfile/LayoutBudget.h"
#include "layoutfile/LayoutRecord.h"
#include "base/SharedSettings.h"
#include "slideshow/DissolveRun_win.h"
#include "slideshow/SlideShowDialog_win.h"
#include "slideshow/SlideShowMachine.h"
#include "transparency/TransparencyDialog_win.h"
#include "view/ImageView_win.h"
#include "view/ProgramResources_win.h"
#include "view/ViewOwner_win.h"

// Said once when the manager refuses a window for being full, until one closes.
constexpr const char* kWindowLimitMessage =
    "Zavel cannot open more image windows. The pictures past this point were not opened; close some windows "
    "to open others.";
// How many image windows the manager keeps open at most. Each takes one of
// the system's window handles, and, cut out or 8-bit, a region and a palette
// of its GDI handles. Windows lets one process hold 10,000 of each kind by
// default; Wine's server has about 32,700 window handles for every program
// on the display together, and a process that asks for one more than there
// are vanishes with all its windows and without a word. Under Wine a test
// program opened more than 15,000 such windows, each with its region and
// palette, without a refusal. 4,000 stays well inside all of these, with
// room for the bar, the dialogs and the menus.
constexpr size_t kImageWindowLimit = 4000;
// Said on the error stream when another program holds the hot key that
// releases click-through images; the menu item still does it.
constexpr const char* kHotKeyTakenMessage =
    "Ctrl+Alt+O is taken by another program: release click-through images with the menu's Release Click-Through";

// The controller of one running instance: owns every image window in opening
// order, opens and closes them, and finds the one on top; owns the icon bar
// and answers it. Made by start-up after the settings and the resources,
// destroyed after the message loop.
class ViewManager : public ViewOwner, public IconBarOwner {
public:
    // Both outlive the manager and every view it opens.
    ViewManager(const ProgramResources& resources, SharedSettings& settings);
    ~ViewManager() override;
    ViewManager(const ViewManager&) = delete;
    ViewManager& operator=(const ViewManager&) = delete;

    // Opens a window for the path (empty for the splash image); null when the
    // window cannot be made or the manager already holds its limit of them.
    // Every image window the program opens comes through here.
    HWND openImage(const char* path, int showCommand);
    // The same with the picture already decoded from the path; null shows
    // the error image.
    HWND openDecoded(const char* path, ImagePtr decoded, int showCommand);
    // The tests open a few windows, not thousands, to meet the limit.
    void setWindowLimit(size_t limit) { windowLimit = limit; }

    void closeImage(ImageView* view) override;
    HWND topImageWindow() const override;
    void sinkImage(ImageView* view) override;
    void broughtToTop(ImageView* view) override;
    // Every image window, from the bottom of the stack the user sees to its top.
    std::vector<const ImageView*> imagesBottomUp() const;
    int groupZoomFactor() const override { return zoomFactor; }
    void openDroppedImage(const char* path) override;
    void iconBarFocus(bool gained, HWND other) override;
    void setGroupZoomFactor(int factor) override { zoomFactor = factor; }

    // The icon bar, its commands and the main menu (ViewManagerCommands_win.cpp).
    // Creates the bar, binds its buttons to the commands and loads the main
    // menu; false when the bar has nothing to draw. Without it the manager
    // runs its windows alone.
    bool setUp(HINSTANCE programInstance);
    // What the bar hands over. A button runs its command on the top image
    // or on all of them; a key typed on the bar goes to the top image.
    void barButtonPressed(int command, ButtonMode mode) override;
    void barKeyPressed(int virtualKey, uint32_t keyData) override;
    void barTimerFired(unsigned timerId) override { onTimer(timerId); }
    void barSettingsChanged(int32_t subscriberId, SettingsChange change) override;
    // A main menu choice; unknown ids do nothing.
    void barMenuChosen(int menuId) override;
    void barFileArrived(const char* path) override { openFile(path, SW_SHOW); }
    // Opens the main menu under the bar's menu button; returns when it closes.
    void showMenu();
    // Opening files (ViewManagerOpening_win.cpp). Each path is a layout or
    // a picture; the pictures decode on worker threads, and their windows
    // open here as they arrive, in the order of the paths, behind any still
    // opening. Each window comes to the top without taking the activation
    // from the window the user holds; the last one of the call takes it
    // when the call's pictures have all opened, unless `showCommand` says
    // not to activate (SW_SHOWNOACTIVATE, SW_SHOWNA) or a window holds the
    // mouse. A call's pictures stop at the first one the window limit
    // refuses. Returns at once.
    void openFiles(const std::vector<std::string>& paths, int showCommand);
    void openFile(const char* path, int showCommand) { openFiles({path}, showCommand); }
    // True while some picture asked for has not opened yet.
    bool isOpening() const { return !batches.empty(); }
    // Drops every picture that has not opened yet; the windows already open stay.
    void cancelOpening();
    // The decoding worker threads alive now.
    size_t decodingWorkers() const { return decodeQueue ? decodeQueue->runningWorkers() : 0; }
    // Where the manager's timers go and what owns its menus; null before set-up.
    HWND iconBarWindow() const { return iconBar ? iconBar->window() : nullptr; }
    // The main menu's "Slide Show" check mark, kept by the slide show.
    void setSlideShowCheck(bool isRunning);
    HMENU mainMenuHandle() const { return mainMenu; }

    // Group operations (ViewManagerArrange_win.cpp).
    void forceLayout(int key, bool attract) override;
    void collect(ImageView* exclude) override;
    void distribute(ImageView* exclude) override;
    void center(ImageView* exclude) override;
    void corner(ImageView* exclude) override;
    void zoomAll(ImageView* exclude) override;
    void actualSizeAll() override;
    void fitAll(FitKind kind) override;
    void tileScreen(ImageView* only) override;
    void tile(const RECT& area, bool keepAspect, ImageView* only);
    void rotateAll(ImageView* exclude, bool clockwise);
    // Every image window at this opacity (percent); every one clickable again.
    void setOpacityAll(int percent);
    void releaseClickThrough();

    // Slide show and dissolve (ViewManagerSlideShow_win.cpp).
    void cycleImages(ImageView* from, bool activate, CycleDirection direction) override;
    void setSlideShow(ShowRequest request) override;
    void startDissolve(CycleDirection direction) override;
    void onTimer(unsigned id);
    // Codes 1 to 3 of the settings broadcast: the dialog applied, a hot spot.
    void onSlideShowBroadcast(int32_t code);
    void showSlideShowDialog();
    void showTransparencyDialog();
    // Stops a dissolve in progress and lets the target show its own picture
    // again: what closing an image and the group operations call before
    // their work, and afterImagesChanged after it, which lets a show with
    // dissolves start a fresh one.
    void interruptDissolve();
    void afterImagesChanged();
    // The window that carries timers 3 and 4 (the icon bar's) and the menu
    // holding the "Slide Show" item; both outlive the manager.
    void setSlideShowHost(HWND window, HMENU menu);
    // Both owned by start-up, alive until after the manager is gone; either may be null.
    void setSettingsDialogs(SlideShowDialog* slideShow, TransparencyDialog* transparency);

    // The path listing (ViewManagerPaths_win.cpp).
    void listPaths() override;

    // Layout files (ViewManagerLayout_win.cpp). A layout's records open as
    // the other files do: loadLayout queues them and returns.
    bool loadLayout(const char* path) override;
    void saveLayout(bool consolidate);

    // The clipboard (ViewManagerClipboard_win.cpp). Ctrl+V on `from`, null
    // for the bar: file names open as if dropped on the bar, in order; a
    // picture opens in a window of its own, centred on the monitor of the
    // window pasted on.
    void pasteClipboard(ImageView* from) override;
    // The window of a pasted picture; null when it cannot be made or the
    // window limit refuses it.
    HWND openPasted(ImagePtr picture, HWND pastedOn);

    const std::vector<std::unique_ptr<ImageView>>& openViews() const { return views; }

    int zoomFactor = kDefaultZoomFactor;  // group divisor, kept within 2..10
    std::string executableDirectory;

private:
    // What opens one picture that a worker decodes: its path and, for a
    // layout's picture, the rest of its record.
    struct PendingPicture {
        uint64_t ticket;  // the decode queue's; 0 when decoded here
        LayoutRecord record;
    };
    // A layout being opened: the memory its records share.
    struct LayoutOpening {
        std::string path;
        LayoutMemoryBudget budget;
    };
    // The pictures of one call (a command line, a drop, a layout), in order.
    struct OpeningBatch {
        std::optional<LayoutOpening> layout;
        std::deque<PendingPicture> pictures;
        int showCommand = SW_SHOW;
        HWND top = nullptr;  // the window shown last, activated when the batch ends
    };
    // Makes the wake window and the decode queue the first time; false,
    // after telling the user, when the window cannot be made: the pictures
    // then decode here.
    bool startDecoding();
    void addPicture(OpeningBatch& batch, LayoutRecord record);
    void queueBatch(OpeningBatch batch);
    // What the wake window runs: opens every picture that is ready, in order.
    void openReadyPictures();
    // Opens the window of an arrived picture; false when the window limit refused it.
    bool openArrivedPicture(OpeningBatch& batch, const LayoutRecord& record, ImagePtr image);
    // Gives a layout's freshly opened window what its record says; false
    // when the layout's budget leaves it out (the window is closed).
    bool restoreRecord(ImageView& view, LayoutOpening& layout, const LayoutRecord& record);
    void finishBatch(const OpeningBatch& batch);
    void finishLayout(const LayoutOpening& layout);
    HWND adoptView(std::unique_ptr<ImageView> view);
    void toggleOption(int menuId);
    void setMultiImageButtons(bool isActive);
    ImageView* topImage() const { return ImageView::fromWindow(topImageWindow()); }
    Rect groupWorkArea() const;
    std::unique_ptr<IconBar> iconBar;
    // True while no further window may open.
    bool isFull() const { return views.size() >= windowLimit; }
    // Refuses the window and says why, once until a window closes.
    void refuseWindow();
    size_t windowLimit = kImageWindowLimit;
    bool hasToldWindowLimit = false;
    OwnedMenu menuResource;    // menu 123, destroyed after the bar
    HMENU mainMenu = nullptr;  // its popup 0, owned through menuResource
    std::vector<int> multiImageButtons;  // bar buttons needing two images
    HINSTANCE instance = nullptr;
    int viewIndex(HWND window) const;
    // Raises the image windows, the first lowest, on the screen and in the stack.
    void raiseImages(const std::vector<HWND>& lowestFirst, bool activate);
    void raiseWindow(HWND window, bool activate);
    ShowEvent showEvent(ShowEventKind kind) const;
    void feedSlideShow(const ShowEvent& event);
    void applyShowAction(const ShowAction& action);
    bool prepareDissolve(CycleDirection direction);
    void paintDissolveFrame(int frame, int framesLog2);
    void endDissolve(bool isInterrupted);

    std::vector<std::unique_ptr<ImageView>> views;  // in opening order
    // The stacking the user sees. The system's window list is no guide: under
    // Wine it reorders itself after a window region changes.
    StackingOrder<ImageView*> stacking;
    HWND slideShowWindow = nullptr;  // carries timers 3 and 4; the icon bar's
    HMENU slideShowMenu = nullptr;   // holds the "Slide Show" item; the icon bar's
    SlideShowDialog* slideShowDialog = nullptr;        // owned by start-up
    TransparencyDialog* transparencyDialog = nullptr;  // owned by start-up
    SlideShowState showState;
    DissolveRun dissolve;
    const ProgramResources* resources;  // owned by start-up
    SharedSettings* settings;           // owned by start-up

    std::deque<OpeningBatch> batches;  // what is still to open, in order
    bool isOpeningPictures = false;    // openReadyPictures runs (a message box in it dispatches messages)
    uint64_t cancellations = 0;        // counts cancelOpening, which empties `batches`
    std::unique_ptr<WakeWindow> wakeWindow;
    // Its workers wake the window above; the destructor ends them first.
    std::unique_ptr<DecodeQueue> decodeQueue;
};
