#pragma once
#include "transparency/lineutil.h"

// The developer's report of a scan that met a closing corner it could not
// find in its scan list, appended to this file in the current directory.
constexpr const char* kScanDiagnosticsFile = "scandiagnostics.txt";

// Appends the report: the corner sought, the scan list, the sorted corner
// table (`cornerCount` entries), the outline's points and, for a narrow
// outline, a drawing of it. Writes to the standard error stream instead when
// the file cannot be opened.
void writeScanDiagnostics(const PointNode& corner, const PointList& scanList, const PointNode* sortedCorners,
                          int cornerCount, const PointList& contour);
