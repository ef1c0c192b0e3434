#include "base/Diagnostics.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

DiagnosticSink gSinks[kDiagnosticStreamCount] = {};

DiagnosticSink& sinkOf(DiagnosticStream stream) { return gSinks[static_cast<int>(stream)]; }

}  // namespace

DiagnosticSink setDiagnosticSink(DiagnosticStream stream, DiagnosticSink sink) {
    const DiagnosticSink previous = sinkOf(stream);
    sinkOf(stream) = sink;
    return previous;
}

bool isDiagnosticStreamHeard(DiagnosticStream stream) { return sinkOf(stream) != nullptr; }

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
        sink(text.c_str());
    }
    va_end(args);
}

void writeDiagnosticText(DiagnosticStream stream, const char* text) {
    if (const DiagnosticSink sink = sinkOf(stream)) sink(text);
}
