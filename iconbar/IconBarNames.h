#pragma once

// The icon bar window, which a second start of the program looks for to hand
// over its files.
constexpr const wchar_t* kIconBarClass = L"iconbar";
constexpr const wchar_t* kIconBarTitle = L"zavel icon bar";

// The dwData of a handed-over path (WM_COPYDATA): the path's UTF-8 bytes.
// Any other value is a sender from before UTF-8, whose bytes are in the
// system's ANSI code page (it sent 0).
constexpr unsigned long kUtf8PathMark = 0x5A555438;  // "ZUT8"
