/*
 * Checks that messages reach the sink of their own stream, whole, and go nowhere when no sink is
 * installed. Both tests write through the public functions and read back what a DiagnosticCapture
 * took.
 */
#include "base/Diagnostics.h"

#include <gtest/gtest.h>

#include <string>

#include "testsupport/DiagnosticCapture.h"

namespace {

TEST(Diagnostics, EachStreamReachesOnlyItsOwnSinkAndLongMessagesArriveWhole) {
    DiagnosticCapture diagnostics;
    // Long enough to show that the text is measured before it is formatted, not cut to a fixed
    // buffer.
    const std::string longText(5000, 'x');
    writeDiagnostic(DiagnosticStream::Error, "corner %d of %s\n", 7, longText.c_str());
    writeDiagnosticText(DiagnosticStream::Output, "progress\n");
    EXPECT_EQ(diagnostics.take(DiagnosticStream::Error), "corner 7 of " + longText + "\n");
    EXPECT_EQ(diagnostics.take(DiagnosticStream::Output), "progress\n");
    EXPECT_EQ(diagnostics.take(DiagnosticStream::ScanReport), "");
}

TEST(Diagnostics, SilentByDefaultAndAfterTheSinkIsRemoved) {
    {
        DiagnosticCapture diagnostics;
        // Null replaces the current sink, so the write below returns before formatting.
        setDiagnosticSink(DiagnosticStream::Error, nullptr);
        writeDiagnostic(DiagnosticStream::Error, "lost %d\n", 1);
        EXPECT_EQ(diagnostics.take(DiagnosticStream::Error), "");
    }
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The enumerators run from 0, so the cast reaches every stream.
    for (int i = 0; i < kDiagnosticStreamCount; ++i) writeDiagnosticText(static_cast<DiagnosticStream>(i), "unheard\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
