/*
 * Compares layout records field by field and puts one into words, which is what a failed test
 * prints through PrintTo.
 */
#include "layoutfile/LayoutRecord.h"

bool operator==(const LayoutRecord& a, const LayoutRecord& b) {
    // A field added to LayoutRecord must be added here too, or the tests and the fuzzer's
    // write-and-read check will not notice when it is lost.
    return a.path == b.path && a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height &&
           a.isTransparent == b.isTransparent && a.tolerance == b.tolerance && a.thinMask == b.thinMask &&
           a.nestingDepth == b.nestingDepth && a.quarterTurns == b.quarterTurns && a.opacity == b.opacity &&
           a.isClickThrough == b.isClickThrough;
}

std::string describeLayoutRecord(const LayoutRecord& record) {
    using std::to_string;
    // A default record with path a.jpg gives: "a.jpg" at 0,0 size 0x0 turns 0 opaque (tolerance 0,
    // thin mask 0, nesting 0) opacity 100%.
    std::string text = "\"" + record.path + "\" at " + to_string(record.left) + "," + to_string(record.top) +
                       " size " + to_string(record.width) + "x" + to_string(record.height) + " turns " +
                       to_string(record.quarterTurns);
    text += record.isTransparent ? " transparent" : " opaque";
    text += " (tolerance " + to_string(record.tolerance) + ", thin mask " + to_string(record.thinMask) +
            ", nesting " + to_string(record.nestingDepth) + ") opacity " + to_string(record.opacity) + "%";
    if (record.isClickThrough) text += " click-through";
    return text;
}
