#pragma once
#include <cstdint>

#include "base/Geometry.h"

// How a layout record is opened within the memory its layout may take.
enum class RecordAdmission {
    AsRecorded,  // at the size the record asks for
    AtOwnSize,   // at its picture's own size: the asked size would pass the budget
    Skipped,     // not at all: even the picture alone would pass it
};

// The memory a layout's records may take together. Each record is bounded
// on its own, but a layout of many records each asking for the most would
// still ask for gigabytes: the records share one budget, taken in order.
class LayoutMemoryBudget {
public:
    explicit LayoutMemoryBudget(uint64_t budgetBytes) : left(budgetBytes) {}

    // Admits a record whose picture takes `pictureBytes` at its own size and
    // `recordedBytes` more at the size the record asks for, and takes what
    // it is admitted with from the budget.
    RecordAdmission admit(uint64_t pictureBytes, uint64_t recordedBytes);

    // True once a record was opened at its own size or skipped.
    bool wasExceeded() const { return isExceeded; }

private:
    uint64_t left;
    bool isExceeded = false;
};

// The bytes a picture of `size` is held in at most: four per pixel.
uint64_t pictureBytes(Size size);

// The budget for a machine with `physicalBytes` of memory (0 when untold):
// a quarter of it.
uint64_t layoutBudgetFor(uint64_t physicalBytes);
