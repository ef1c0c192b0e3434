#pragma once
#include "transparency/lineutil.h"

// The developer's report of a scan that met a closing corner it could not
// find in its scan list. The program appends it to this file in the current
// directory.
constexpr const char* kScanDiagnosticsFile = "scandiagnostics.txt";

// Writes the report as one text to the scan report diagnostic stream: the
// corner sought, the scan list, the sorted corner table (`cornerCount`
// entries), the outline's points and, for a narrow outline, a drawing of it.
void writeScanDiagnostics(const PointNode& corner, const PointList& scanList, const PointNode* sortedCorners,
                          int cornerCount, const PointArray& contour);
