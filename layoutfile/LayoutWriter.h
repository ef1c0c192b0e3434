#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "layoutfile/LayoutRecord.h"

// Whether a record with this path can be written so that it reads back the
// same: at least three characters (shorter ones name no file), and no field
// separator, line end or NUL inside.
bool isWritableLayoutPath(std::string_view path);

// The text of a layout file holding `records` in the order given (bottom of
// the window stack first, so the last record ends on top when loaded), lines
// ending in "\n". Records whose path is not writable are left out. Write it
// to a file opened in text mode.
std::string formatLayout(const std::vector<LayoutRecord>& records, bool isConsolidated);
