#pragma once
#include <string>

#include "base/Diagnostics.h"

// Collects every diagnostic stream into its own text for the life of this
// object, then puts back the sinks that were installed before.
class DiagnosticCapture {
public:
    DiagnosticCapture();
    ~DiagnosticCapture();
    DiagnosticCapture(const DiagnosticCapture&) = delete;
    DiagnosticCapture& operator=(const DiagnosticCapture&) = delete;

    // Everything written to `stream` since the capture began or was last taken.
    std::string take(DiagnosticStream stream);

private:
    DiagnosticSink previous[kDiagnosticStreamCount];
};
