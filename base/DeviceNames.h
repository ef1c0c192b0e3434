#pragma once
#include <string_view>

// True when Windows would open `path` as a device rather than a file: a
// reserved name (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, CONIN$,
// CONOUT$) in any folder, in any case, with any extension and with trailing
// dots or spaces ("com1.gif", "C:\photos\Aux . txt"), or any path in the
// device namespaces ("\\.\PhysicalDrive0", "\\?\GLOBALROOT\...", "//./COM1").
// A long-path name ("\\?\C:\photos\a.gif") is an ordinary file unless its
// last part is a reserved name. Opening a device may block for as long as
// the device likes, so such paths are never opened.
bool isDevicePath(std::string_view path);
