#pragma once

// The icon bar window, which a second start of the program looks for to hand
// over its files.
constexpr const char* kIconBarClass = "iconbar";
constexpr const char* kIconBarTitle = "zavel icon bar";
