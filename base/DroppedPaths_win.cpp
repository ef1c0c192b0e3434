#include "base/DroppedPaths_win.h"

std::vector<std::string> droppedPaths(HDROP drop) {
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    std::vector<std::string> paths;
    paths.reserve(count);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFileA(drop, i, nullptr, 0);
        std::string path(length + 1, '\0');
        const UINT copied = DragQueryFileA(drop, i, &path[0], length + 1);
        path.resize(copied);
        paths.push_back(std::move(path));
    }
    return paths;
}
