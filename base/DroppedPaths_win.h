#pragma once
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

// Every path of a drop, in the order the shell gives them, each whole
// however long: a fixed buffer would cut a long path and open the wrong
// file. The drop stays the caller's to finish.
std::vector<std::string> droppedPaths(HDROP drop);

// A drop block in shareable global memory naming the one file at `path`:
// the header, then the path in UTF-16, so any name reaches the receiver,
// and the empty name that ends the list. Null without memory; the caller
// owns the block until it hands it over.
HGLOBAL newFileDropBlock(const std::string& path);
