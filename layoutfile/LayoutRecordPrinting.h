#pragma once
#include <ostream>

#include "layoutfile/LayoutRecord.h"

// Lets the tests show a record that differs as its line, not as bytes.
inline void PrintTo(const LayoutRecord& record, std::ostream* out) { *out << describeLayoutRecord(record); }
