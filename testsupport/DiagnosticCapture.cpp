/*
 * Swaps in sinks that append each diagnostic stream to a global text, and restores the old sinks
 * at the end. The texts are shared by all captures, so starting a nested one clears what the outer
 * one had collected.
 */
#include "testsupport/DiagnosticCapture.h"

namespace {

std::string gCaptured[kDiagnosticStreamCount];

// A sink receives only the text, so each stream needs its own function to know where to append.
template <DiagnosticStream stream>
void capture(const char* text) {
    gCaptured[static_cast<int>(stream)] += text;
}

// Indexed by the stream's number, so the order must follow the enum.
constexpr DiagnosticSink kCaptureSinks[kDiagnosticStreamCount] = {
    capture<DiagnosticStream::Error>, capture<DiagnosticStream::Output>, capture<DiagnosticStream::ScanReport>,
    capture<DiagnosticStream::Decoder>};

}  // namespace

DiagnosticCapture::DiagnosticCapture() {
    for (int i = 0; i < kDiagnosticStreamCount; ++i) {
        gCaptured[i].clear();
        previous[i] = setDiagnosticSink(static_cast<DiagnosticStream>(i), kCaptureSinks[i]);
    }
}

DiagnosticCapture::~DiagnosticCapture() {
    for (int i = 0; i < kDiagnosticStreamCount; ++i) setDiagnosticSink(static_cast<DiagnosticStream>(i), previous[i]);
}

std::string DiagnosticCapture::take(DiagnosticStream stream) {
    std::string text;
    text.swap(gCaptured[static_cast<int>(stream)]);
    return text;
}
