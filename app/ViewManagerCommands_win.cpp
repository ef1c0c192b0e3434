// The icon bar's set-up, the commands its events carry, and the main menu.
#include "app/ViewManager_win.h"

#include "app/CommandTable.h"
#include "base/Diagnostics.h"
#include "base/Dpi.h"
#include "base/KeyState_win.h"
#include "base/MessageBox_win.h"
#include "base/SystemError_win.h"
#include "base/WindowGeometry_win.h"
#include "base/WorkArea_win.h"
#include "resources/resource.h"

namespace {

// "size-screen" leaves this much of the work area free on every side.
constexpr int kScreenFitMargin = 16;

StripGif stripGif(HINSTANCE instance, int id) {
    const BuiltinGif gif = lockGifResource(instance, id);
    return {gif.data, gif.size};
}

// The item is looked up by its id, in submenus too, so it may move within the menu without a
// change here.
void setCheck(HMENU menu, int menuId, bool isChecked) {
    CheckMenuItem(menu, static_cast<UINT>(menuId), MF_BYCOMMAND | (isChecked ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace

// The bar comes first because the hot key, the settings subscription and the slide show all need
// its window. A missing bar, strip or menu makes the result false; an unknown command name or a
// hot key already taken is only reported, and set-up goes on.
bool ViewManager::setUp(HINSTANCE programInstance) {
    instance = programInstance;
    iconBar = IconBar::create(instance);
    if (!iconBar) return false;
    if (!iconBar->loadStrips({stripGif(instance, IDG_BAR_NORMAL), stripGif(instance, IDG_BAR_HOVER),
                              stripGif(instance, IDG_BAR_PRESSED), stripGif(instance, IDG_BAR_INACTIVE)})) {
        return false;
    }
    iconBar->setButtons(barButtons(iconBar->dpi()));
    // The table ties buttons to commands by name. A name without a command is shown in a message
    // box and skipped, so that button gets no tooltip and is not counted among those that need two
    // images.
    for (const ButtonBinding& binding : kButtonBindings) {
        const int command = findCommand(binding.commandName);
        if (command < 0) {
            messageBox(nullptr, binding.commandName, kNoSuchCommandCaption, MB_OK);
            continue;
        }
        iconBar->setTooltip(binding.button, kCommands[command].tooltip);
        if (needsTwoImages(command)) multiImageButtons.push_back(binding.button);
    }
    iconBar->setOwner(this);
    // A click-through image cannot be clicked back: the hot key releases
    // every one of them from anywhere. Another program may hold it.
    if (!RegisterHotKey(iconBar->window(), IDM_RELEASE_CLICK_THROUGH, MOD_CONTROL | MOD_ALT, 'O')) {
        writeDiagnostic(DiagnosticStream::Error, "%s\n", kHotKeyTakenMessage);
    }
    menuResource = OwnedMenu(LoadMenuW(instance, MAKEINTRESOURCEW(IDR_MENUS)));
    if (!menuResource.get()) {
        reportSystemError("LoadMenuW");
        return false;
    }
    // The submenu belongs to menuResource and is destroyed with it, so this handle is good only as
    // long as menuResource holds the menu.
    mainMenu = GetSubMenu(menuResource.get(), MENU_POSITION_MAIN);
    // The id given here is the one barSettingsChanged compares against; with a different one the
    // bar would ignore its own broadcasts.
    settings->subscribe(iconBar->window(), kIconBarSubscriberId);
    setSlideShowHost(iconBar->window(), mainMenu);
    setMultiImageButtons(views.size() >= 2);
    if (settings->stayOnTop) setCheck(mainMenu, IDM_STAY_ON_TOP, true);
    if (settings->rightClickCloses) setCheck(mainMenu, IDM_RIGHT_CLICK_CLOSES, true);
    return true;
}

// Commands that work on a single image take the top one and do nothing when no image is open. The
// layout commands get a null image, since the press came from the bar and not from an image.
void ViewManager::barButtonPressed(int command, ButtonMode mode) {
    // Zero means that the command is not one of the fixed zoom buttons. The 1/8 button, for
    // instance, yields 8, which becomes the group's factor before all images are zoomed to it.
    if (const int factor = zoomAllFactorOf(command)) {
        zoomFactor = factor;
        zoomAll(nullptr);
        return;
    }
    ImageView* top = topImage();
    switch (command) {
    case kCommandPushApart: forceLayout(0, false); break;
    case kCommandPullTogether: forceLayout(0, true); break;
    case kCommandCollect: collect(nullptr); break;
    case kCommandDistribute: distribute(nullptr); break;
    case kCommandCenter: center(nullptr); break;
    case kCommandCorner: corner(nullptr); break;
    case kCommandSink:
        if (top) top->sink();
        break;
    case kCommandTransparent:
        if (top) top->toggleTransparency(0, 0);
        break;
    case kCommandActualSize: actualSizeAll(); break;
    case kCommandMenu: showMenu(); break;
    case kCommandMinimize:
        if (top) {
            // Minimising without activation keeps Windows from choosing the next active window
            // itself, and the top image is then brought up. With no image open, the plain minimise
            // below leaves that choice to Windows.
            ShowWindow(iconBar->window(), SW_SHOWMINNOACTIVE);
            BringWindowToTop(top->window());
        } else {
            ShowWindow(iconBar->window(), SW_MINIMIZE);
        }
        break;
    case kCommandClose: PostQuitMessage(0); break;
    case kCommandSizeScreen:
        if (top) {
            // The work area is that of the monitor the top image is on. One of 1920 x 1040 at the
            // origin shrinks to the box from (16, 16) to (1904, 1024).
            RECT area = toRECT(readWorkArea(top->window()));
            InflateRect(&area, -kScreenFitMargin, -kScreenFitMargin);
            top->resizeTo(area, true);
        }
        break;
    case kCommandSizeBigger:
    case kCommandSizeSmaller: {
        // The factor divides, so bigger thumbnails mean a smaller number: 3 steps to 2. At 2 a
        // further step shows actual size and leaves the factor at 2, so it must be stored in both
        // cases.
        const ZoomStep step =
            command == kCommandSizeBigger ? biggerThumbnails(zoomFactor) : smallerThumbnails(zoomFactor);
        zoomFactor = step.zoomFactor;
        if (step.showsActualSize) {
            actualSizeAll();
        } else {
            zoomAll(nullptr);
        }
        break;
    }
    case kCommandTile: tileScreen(nullptr); break;
    case kCommandRotate: {
        // 1 is clockwise, 0 counter-clockwise, and a negative value means that this kind of click
        // does not turn the image.
        const int turn = rotationForMode(mode);
        if (top && turn >= 0) top->rotate(turn == 1);
        break;
    }
    case kCommandTab:
        cycleImages(nullptr, true, (mode & kShiftLeftClick) ? CycleDirection::Backward : CycleDirection::Forward);
        break;
    case kCommandPaste: pasteClipboard(nullptr); break;
    case kCommandCopy:
        if (top) top->copyToClipboard();
        break;
    default: break;  // "drag": the bar moves itself
    }
}

// The key acts on the top image as if typed there; the message loop makes
// its character for that window.
void ViewManager::barKeyPressed(int virtualKey, uint32_t keyData) {
    // The modifiers are read as they were when the key message was made, not as they are now, so a
    // Ctrl released in the meantime still counts for Ctrl+V.
    KeyModifiers modifiers;
    modifiers.isShiftDown = wasKeyDownAtMessage(VK_SHIFT);
    modifiers.isControlDown = wasKeyDownAtMessage(VK_CONTROL);
    switch (barKeyAction(virtualKey, modifiers, isOpening())) {
    case BarKeyAction::CancelOpening: cancelOpening(); return;
    case BarKeyAction::Paste: pasteClipboard(nullptr); return;
    case BarKeyAction::ToTopImage: break;
    }
    if (HWND top = topImageWindow()) {
        // Posted rather than sent, because only messages taken from the queue are translated into
        // characters. The image therefore acts on the key after this method has returned.
        PostMessageW(top, WM_KEYDOWN, static_cast<WPARAM>(virtualKey), static_cast<LPARAM>(keyData));
    }
}

void ViewManager::barSettingsChanged(int32_t subscriberId, SettingsChange change) {
    if (subscriberId != kIconBarSubscriberId) return;
    switch (change) {
    case kTransparencyChanged:
        // The shape is made anew from the current settings instead of toggled, so a changed
        // setting does not switch transparency off.
        if (ImageView* top = topImage()) top->makeTransparent(0, 0);
        break;
    case kSlideShowChanged:
    case kShowNextImage:
    case kShowPreviousImage: onSlideShowBroadcast(change); break;
    }
}

void ViewManager::showMenu() {
    if (!iconBar || !mainMenu) return;
    RECT bar;
    GetWindowRect(iconBar->window(), &bar);
    // The button's offset is in unscaled units while the window rectangle is in screen pixels,
    // hence the scaling before the two are added. The menu opens at the bar's lower edge.
    const int left = bar.left + scaledForDpi(menuButtonLeft(), iconBar->dpi());
    // The choice is not returned here: it reaches the bar's window as WM_COMMAND.
    TrackPopupMenuEx(mainMenu, 0, left, bar.bottom, iconBar->window(), nullptr);
}

// Ids in the toggle table are dealt with first, so a new on/off option needs an entry there and no
// case below. An id found in neither place is ignored.
void ViewManager::barMenuChosen(int menuId) {
    if (findMenuToggle(menuId)) {
        toggleOption(menuId);
        return;
    }
    switch (menuId) {
    case IDM_SAVE_LAYOUT: saveLayout(false); break;
    case IDM_CONSOLIDATE: saveLayout(true); break;
    case IDM_HELP: showHelpWindow(*resources, true); break;
    case IDM_SLIDE_SHOW: setSlideShow(ShowRequest::Toggle); break;
    case IDM_SLIDE_SHOW_SETTINGS: showSlideShowDialog(); break;
    case IDM_TRANSPARENCY_SETTINGS: showTransparencyDialog(); break;
    case IDM_MATCH_AREA: fitAll(FitKind::MatchArea); break;
    case IDM_FIT_INSIDE: fitAll(FitKind::Inside); break;
    case IDM_FIT_EXACTLY: fitAll(FitKind::Exactly); break;
    case IDM_TILE_INSIDE:
        if (HWND top = topImageWindow()) {
            // The top image's own rectangle, in screen coordinates, is the area to tile, where the
            // Tile button uses the screen.
            RECT area;
            GetWindowRect(top, &area);
            tile(area, false, nullptr);
        }
        break;
    case IDM_ROTATE_ALL_CCW: rotateAll(nullptr, false); break;
    case IDM_ROTATE_ALL_CW: rotateAll(nullptr, true); break;
    case IDM_OPACITY_100: setOpacityAll(100); break;
    case IDM_OPACITY_75: setOpacityAll(75); break;
    case IDM_OPACITY_50: setOpacityAll(50); break;
    case IDM_OPACITY_25: setOpacityAll(25); break;
    // The same id names the hot key registered in setUp.
    case IDM_RELEASE_CLICK_THROUGH: releaseClickThrough(); break;
    }
}

void ViewManager::setOpacityAll(int percent) {
    for (const auto& view : views) view->setOpacity(percent);
}

void ViewManager::releaseClickThrough() {
    for (const auto& view : views) view->setClickThrough(false);
}

// The id must be in the toggle table, as the lookup is dereferenced unchecked; barMenuChosen makes
// sure of that first. Options other than the two handled below need only the new value and its
// check mark.
void ViewManager::toggleOption(int menuId) {
    int32_t& option = settings->*(findMenuToggle(menuId)->option);
    // The option is a reference into the shared settings, so they change right here. Zero becomes
    // 1 and any other value becomes 0.
    option = !option;
    setCheck(mainMenu, menuId, option != 0);
    if (!iconBar) return;
    if (menuId == IDM_STAY_OPEN) {
        // A bar that stays open looks quieter and keeps its tips to itself.
        if (option) {
            iconBar->subdue(kStayOpenBarColour.red, kStayOpenBarColour.green, kStayOpenBarColour.blue);
            iconBar->disableTooltips();
        } else {
            iconBar->unsubdue();
            iconBar->enableTooltips();
        }
    } else if (menuId == IDM_STAY_ON_TOP) {
        // The zeros for place and size are ignored because of the flags: only the z-order changes,
        // and the bar does not take the activation.
        SetWindowPos(iconBar->window(), option ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void ViewManager::setSlideShowCheck(bool isRunning) {
    if (slideShowMenu) setCheck(slideShowMenu, IDM_SLIDE_SHOW, isRunning);
}
