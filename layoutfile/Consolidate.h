#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "layoutfile/LayoutRecord.h"

// One image file to copy into the consolidation folder.
struct ImageCopy {
    std::string source;
    std::string destination;
};

// What consolidating a set of windows into one folder comes to.
struct ConsolidationPlan {
    std::vector<LayoutRecord> records;      // for the consolidated layout: file names in place of paths
    std::vector<ImageCopy> copies;          // in record order, each source once; a copy that fails is no error
    std::vector<std::string> skippedPaths;  // images left out: no usable name in the folder
};

// Answers whether a file of this path exists already.
using FileExists = std::function<bool(const std::string& path)>;

// Plans the consolidation of `records` (full image paths, bottom of the
// stack first) into the folder of `layoutPath`, the layout file chosen.
// Each image keeps its file name unless another image of this consolidation
// took that name already; it then gets the first free "name (2).ext",
// "name (3).ext"... An image whose copy would need a path longer than an
// image path may be, or whose name is too short or unwritable, is skipped
// with its record.
// The first of `name`, "name (2).ext", "name (3).ext"... that no file
// beside `layoutPath` has, as consolidation numbers its names; empty when
// every one up to its bound is taken, or the path would be longer than an
// image path may be.
std::string firstFreeName(const std::string& layoutPath, std::string_view name, const FileExists& exists);

ConsolidationPlan planConsolidation(const std::string& layoutPath, const std::vector<LayoutRecord>& records,
                                    const FileExists& exists);
