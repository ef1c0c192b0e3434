#include "base/Diagnostics.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace {

// Atomic: a decoding worker asks whether a stream is heard while a test on
// the user-interface thread may install its own sinks.
std::atomic<DiagnosticSink> gSinks[kDiagnosticStreamCount] = {};

std::atomic<DiagnosticSink>& sinkOf(DiagnosticStream stream) { return gSinks[static_cast<int>(stream)]; }

thread_local std::vector<HeldDiagnostic>* tHeld = nullptr;

// The message goes to the hold of this thread, if there is one, or to the sink.
void deliver(DiagnosticStream stream, DiagnosticSink sink, const char* text) {
    if (tHeld) {
        tHeld->push_back({stream, text});
    } else {
        sink(text);
    }
}

}  // namespace

DiagnosticSink setDiagnosticSink(DiagnosticStream stream, DiagnosticSink sink) {
    return sinkOf(stream).exchange(sink);
}

bool isDiagnosticStreamHeard(DiagnosticStream stream) { return sinkOf(stream).load() != nullptr; }

void writeDiagnostic(DiagnosticStream stream, const char* format, ...) {
    const DiagnosticSink sink = sinkOf(stream);
    if (!sink) return;  // nobody listens: do not even format
    va_list args;
    va_start(args, format);
    va_list measuring;
    va_copy(measuring, args);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length >= 0) {
        std::string text(static_cast<size_t>(length) + 1, '\0');
        std::vsnprintf(&text[0], text.size(), format, args);
        deliver(stream, sink, text.c_str());
    }
    va_end(args);
}

void writeDiagnosticText(DiagnosticStream stream, const char* text) {
    if (const DiagnosticSink sink = sinkOf(stream)) deliver(stream, sink, text);
}

DiagnosticHold::DiagnosticHold(std::vector<HeldDiagnostic>& messages) { tHeld = &messages; }

DiagnosticHold::~DiagnosticHold() { tHeld = nullptr; }

void replayDiagnostics(const std::vector<HeldDiagnostic>& messages) {
    for (const HeldDiagnostic& message : messages) writeDiagnosticText(message.stream, message.text.c_str());
}
