/*
 * Sends text through the installed sinks and compares what reaches the captured standard streams
 * and the report file. A helper object moves the process into a temporary folder and installs the
 * sinks, and its destructor undoes both. The current directory and the sinks belong to the whole
 * process, so two such objects must not overlap.
 */
#include "app/ProgramDiagnostics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/Diagnostics.h"
#include "transparency/ScanDiagnostics.h"

namespace {

// Works in a fresh folder, because the scan report goes to the current one,
// and leaves the channel silent again afterwards.
struct ProgramDiagnosticsInFolder {
    // Members are initialised before the constructor body runs, so this holds the old directory
    // before the body changes it.
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::path folder;
    explicit ProgramDiagnosticsInFolder(const char* name) : folder(std::filesystem::temp_directory_path() / name) {
        // A folder left by a run that broke off could hold an old report, and the new ones would
        // be appended to it.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
        installProgramDiagnostics();
    }
    ~ProgramDiagnosticsInFolder() {
        for (int i = 0; i < kDiagnosticStreamCount; ++i) setDiagnosticSink(static_cast<DiagnosticStream>(i), nullptr);
        // The process must leave the folder first, since Windows does not remove a current
        // directory.
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }
    std::string read(const char* file) const {
        // A file that cannot be opened reads as an empty string, so a missing report shows up as a
        // failed comparison.
        std::ifstream in(folder / file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST(ProgramDiagnostics, StreamsGoWhereTheProgramAlwaysWroteThem) {
    ProgramDiagnosticsInFolder folder("zavel-program-diagnostics");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    writeDiagnostic(DiagnosticStream::Error, "** illegal background value: %d **\n", 3);
    writeDiagnostic(DiagnosticStream::Output, "\n...EdgeTree(): could not remove corner %d \n", 4);
    writeDiagnosticText(DiagnosticStream::ScanReport, "first report\n");
    writeDiagnosticText(DiagnosticStream::ScanReport, "second report\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "** illegal background value: 3 **\n");
    // The notice appears once per report, after the progress line, because both share standard
    // output in the order of the calls.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\n...EdgeTree(): could not remove corner 4 \n"
              "** diagnostics are being added to scandiagnostics.txt **\n"
              "** diagnostics are being added to scandiagnostics.txt **\n");
    EXPECT_EQ(folder.read(kScanDiagnosticsFile), "first report\nsecond report\n");  // appended, never replaced
}

TEST(ProgramDiagnostics, TheScanReportGoesToTheErrorStreamWhenItsFileCannotBeOpened) {
    ProgramDiagnosticsInFolder folder("zavel-program-diagnostics-unwritable");
    std::filesystem::create_directory(folder.folder / kScanDiagnosticsFile);  // a folder cannot be appended to
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    writeDiagnosticText(DiagnosticStream::ScanReport, "the report\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "the report\n");
    // The fallback returns before the notice is printed, so nothing claims that a file was
    // written.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
