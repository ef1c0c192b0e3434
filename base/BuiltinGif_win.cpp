/*
 * Goes from resource id to pointer and byte count by find, load and lock; a failed find or load
 * returns the empty value.
 */
#include "base/BuiltinGif_win.h"

BuiltinGif lockGifResource(HINSTANCE instance, int id) {
    BuiltinGif gif;
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(id), L"GIF");
    if (!found) return gif;
    HGLOBAL loaded = LoadResource(instance, found);
    if (!loaded) return gif;
    gif.data = static_cast<const uint8_t*>(LockResource(loaded));
    gif.size = static_cast<int>(SizeofResource(instance, found));
    return gif;
}
