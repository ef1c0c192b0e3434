/*
 * Gathers what the windows share into one ProgramResources, which the caller then owns, and shows
 * the help window it carries. A cursor or menu that fails to load stays null and the rest is still
 * loaded.
 */
#include "view/ProgramResources_win.h"

#include "resources/resource.h"

ProgramResources loadProgramResources(HINSTANCE instance, HWND helpWindow) {
    ProgramResources resources;
    resources.instance = instance;
    resources.helpWindow = helpWindow;
    resources.splashGif = lockGifResource(instance, IDG_SPLASH);
    resources.errorGif = lockGifResource(instance, IDG_ERROR);
    resources.openHandCursor = LoadCursorW(instance, MAKEINTRESOURCEW(IDCUR_OPEN_HAND));
    resources.grabCursor = LoadCursorW(instance, MAKEINTRESOURCEW(IDCUR_GRAB_HAND));
    resources.pointingCursor = LoadCursorW(instance, MAKEINTRESOURCEW(IDCUR_POINTING_HAND));
    resources.menus = OwnedMenu(LoadMenuW(instance, MAKEINTRESOURCEW(IDR_MENUS)));
    // A submenu handle is borrowed: it is destroyed with menus, so it must not be freed separately
    // or used after them.
    if (resources.menus.get()) resources.contextMenu = GetSubMenu(resources.menus.get(), MENU_POSITION_CONTEXT);
    resources.cutMasks = std::make_unique<KeptMask>();
    resources.replacements = ReplacementDecoder::create(instance);
    return resources;
}

void showHelpWindow(const ProgramResources& resources, bool bringToTop) {
    // Without a help window the call does nothing.
    if (!resources.helpWindow) return;
    ShowWindow(resources.helpWindow, SW_SHOW);
    if (bringToTop) BringWindowToTop(resources.helpWindow);
}
