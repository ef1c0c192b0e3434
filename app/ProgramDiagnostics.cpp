/*
 * Connects the error, output and scan report streams to plain functions that keep no state between
 * calls.
 */
#include "app/ProgramDiagnostics.h"

#include <cstdio>

#include "base/Diagnostics.h"
#include "transparency/ScanDiagnostics.h"

namespace {

void toStandardError(const char* text) { std::fputs(text, stderr); }
void toStandardOutput(const char* text) { std::fputs(text, stdout); }

void appendScanReport(const char* report) {
    // Append mode creates a missing file and keeps earlier reports; closing it after each report
    // leaves nothing buffered between calls.
    std::FILE* file = std::fopen(kScanDiagnosticsFile, "a");
    if (!file) {
        toStandardError(report);
        return;
    }
    toStandardOutput("** diagnostics are being added to scandiagnostics.txt **\n");
    std::fputs(report, file);
    std::fclose(file);
}

}  // namespace

void installProgramDiagnostics() {
    setDiagnosticSink(DiagnosticStream::Error, toStandardError);
    setDiagnosticSink(DiagnosticStream::Output, toStandardOutput);
    setDiagnosticSink(DiagnosticStream::ScanReport, appendScanReport);
}
