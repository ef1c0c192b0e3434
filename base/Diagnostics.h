#pragma once
#include <string>
#include <vector>

// The one channel through which the core writes messages for its developers.
// Every stream is silent until a sink is installed for it: the program
// installs the standard streams and the scan report file, a test or a tool
// installs whatever it wants to read. Sinks are installed by the
// user-interface thread and called on it: a worker thread that decodes holds
// what it writes (DiagnosticHold) and the user-interface thread replays it,
// so the sinks need no lock and a batch's messages keep its order.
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

// One message kept by a DiagnosticHold.
struct HeldDiagnostic {
    DiagnosticStream stream;
    std::string text;
};

// While it lives, what this thread writes to a heard stream is appended to
// `messages` instead of reaching the sink. Holds do not nest.
class DiagnosticHold {
public:
    explicit DiagnosticHold(std::vector<HeldDiagnostic>& messages);
    ~DiagnosticHold();
    DiagnosticHold(const DiagnosticHold&) = delete;
    DiagnosticHold& operator=(const DiagnosticHold&) = delete;
};

// Hands held messages to the sinks of this thread's moment, in order.
void replayDiagnostics(const std::vector<HeldDiagnostic>& messages);
