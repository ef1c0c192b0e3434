#include "layoutfile/LayoutBudget.h"

#include <algorithm>

RecordAdmission LayoutMemoryBudget::admit(uint64_t picture, uint64_t recorded) {
    if (picture <= left && recorded <= left - picture) {
        left -= picture + recorded;
        return RecordAdmission::AsRecorded;
    }
    isExceeded = true;
    if (picture <= left) {
        left -= picture;
        return RecordAdmission::AtOwnSize;
    }
    return RecordAdmission::Skipped;
}

uint64_t pictureBytes(Size size) {
    return uint64_t(std::max(size.width, 0)) * uint64_t(std::max(size.height, 0)) * 4;
}

uint64_t layoutBudgetFor(uint64_t physicalBytes) {
    // A machine that does not say how much it has is taken for a small one.
    constexpr uint64_t kUntoldMemory = uint64_t{2} << 30;
    return (physicalBytes != 0 ? physicalBytes : kUntoldMemory) / 4;
}
