#pragma once

// The one channel through which the core writes messages for its developers.
// Every stream is silent until a sink is installed for it: the program
// installs the standard streams and the scan report file, a test or a tool
// installs whatever it wants to read. One user-interface thread writes, so
// the sinks need no lock.
enum class DiagnosticStream {
    Error,       // something went wrong and the code went on
    Output,      // progress a developer may want to follow
    ScanReport,  // the long report of an edge-tree scan that lost a corner
    Decoder,     // what a decoder noticed in a file it read anyway (a stray byte)
};
constexpr int kDiagnosticStreamCount = 4;

// Receives one whole message, as written.
using DiagnosticSink = void (*)(const char* text);

// Installs `sink` for `stream` (null silences it); returns the sink it replaces.
DiagnosticSink setDiagnosticSink(DiagnosticStream stream, DiagnosticSink sink);

// True when a sink is installed for `stream`: work done only to report
// something may be skipped otherwise.
bool isDiagnosticStreamHeard(DiagnosticStream stream);

// Formats the message as printf does and hands it to the stream's sink.
void writeDiagnostic(DiagnosticStream stream, const char* format, ...);

// Hands a finished text, of any length, to the stream's sink.
void writeDiagnosticText(DiagnosticStream stream, const char* text);
