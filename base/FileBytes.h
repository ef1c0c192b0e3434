#pragma once
#include <cstdint>
#include <vector>

// Reads the whole file at `path` into `bytes`. On failure (the file cannot be
// opened or read) writes "can't open PATH" to the error diagnostics,
// leaves `bytes` empty and returns false.
bool readFileBytes(const char* path, std::vector<uint8_t>& bytes);
