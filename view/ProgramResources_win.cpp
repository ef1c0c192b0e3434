#include "app/Program_win.h"

#include "resources/resource.h"

ProgramResources gProgram;

BuiltinGif lockGifResource(HINSTANCE instance, int id) {
    BuiltinGif gif;
    HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(id), "GIF");
    if (!found) return gif;
    HGLOBAL loaded = LoadResource(instance, found);
    if (!loaded) return gif;
    gif.data = static_cast<const uint8_t*>(LockResource(loaded));
    gif.size = static_cast<int>(SizeofResource(instance, found));
    return gif;
}

void loadProgramResources(HINSTANCE instance) {
    gProgram.instance = instance;
    gProgram.splashGif = lockGifResource(instance, IDG_SPLASH);
    gProgram.errorGif = lockGifResource(instance, IDG_ERROR);
    gProgram.openHandCursor = LoadCursorA(instance, MAKEINTRESOURCEA(IDCUR_OPEN_HAND));
    gProgram.grabCursor = LoadCursorA(instance, MAKEINTRESOURCEA(IDCUR_GRAB_HAND));
    gProgram.pointingCursor = LoadCursorA(instance, MAKEINTRESOURCEA(IDCUR_POINTING_HAND));
}
