#pragma once
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

// Every path of a drop, in the order the shell gives them, each whole
// however long: a fixed buffer would cut a long path and open the wrong
// file. The drop stays the caller's to finish.
std::vector<std::string> droppedPaths(HDROP drop);
