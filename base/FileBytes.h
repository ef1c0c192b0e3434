#pragma once
#include <cstdint>
#include <vector>

// Reads the whole of a plain file at `path` into `bytes`, whatever it holds,
// through the door (base/FileDoor): never a device or a folder, never more
// than a gigabyte. On failure writes why to the error diagnostics, leaves
// `bytes` empty and returns false. For loaders that judge the content
// themselves; the program's own reads decide the format on the first bytes.
bool readFileBytes(const char* path, std::vector<uint8_t>& bytes);
