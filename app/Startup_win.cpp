#include "app/Startup_win.h"

#include <ole2.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "base/MessageBox_win.h"
#include "base/WideText_win.h"
#include "view/HelpWindow_win.h"
#include "app/InstanceHandOff_win.h"
#include "app/MessageLoop_win.h"
#include "app/ProgramDiagnostics.h"
#include "app/ViewManager_win.h"
#include "base/SharedSettings_win.h"
#include "base/SystemError_win.h"

namespace {

// The program path up to its last backslash; a path without one stays whole.
std::string executableDirectoryOf(const char* programPath) {
    std::string directory(programPath ? programPath : "");
    const size_t lastBackslash = directory.rfind('\\');
    if (lastBackslash != std::string::npos) directory.resize(lastBackslash);
    return directory;
}

// OLE for this thread (drag-out needs it), given back when the start ends.
class OleSession {
public:
    OleSession() : result(OleInitialize(nullptr)) {}
    ~OleSession() {
        if (SUCCEEDED(result)) OleUninitialize();
    }
    OleSession(const OleSession&) = delete;
    OleSession& operator=(const OleSession&) = delete;
    HRESULT initialisation() const { return result; }

private:
    HRESULT result;
};

}  // namespace

int runInstance(HINSTANCE instance, const ProgramResources& resources, SharedSettings& settings,
                const InstanceStart& start) {
    const std::unique_ptr<SlideShowDialog> slideShowDialog = SlideShowDialog::create(instance, settings);
    const std::unique_ptr<TransparencyDialog> transparencyDialog = TransparencyDialog::create(instance, settings);
    if (!slideShowDialog || !transparencyDialog) return kCannotStartExitCode;

    auto viewManager = std::make_unique<ViewManager>(resources, settings);
    if (!viewManager->setUp(instance)) return kCannotStartExitCode;
    viewManager->executableDirectory = start.executableDirectory;
    viewManager->setSettingsDialogs(slideShowDialog.get(), transparencyDialog.get());

    if (start.showsSplash) viewManager->openImage("", start.showCommand);
    viewManager->openFiles({start.files.begin(), start.files.end()}, start.showCommand);

    return runMessageLoop();  // the manager goes first, then the dialogs it knew
}

int runZavel(HINSTANCE instance, int showCommand) {
    // The program's own splitter, not CommandLineToArgvW: its rules (no
    // escapes, a quote special only at an argument's start) are the
    // program's, and on UTF-8 they cut only at ASCII spaces and quotes.
    const std::string commandLine = fromWide(GetCommandLineW());
    std::vector<char> lineCopy(commandLine.c_str(), commandLine.c_str() + commandLine.size() + 1);
    const std::unique_ptr<char*[]> arguments = splitCommandLine(lineCopy.data());
    if (!arguments) return 1;
    size_t argumentCount = 0;
    while (arguments[argumentCount]) ++argumentCount;

    const bool isForcedNewInstance = argumentCount >= 2 && std::strcmp(arguments[1], "+") == 0;
    const size_t firstFile = isForcedNewInstance ? 2 : 1;

    InstanceMutex mutex;
    if (!mutex.wasCreated()) {
        messageBox(nullptr, "Cannot create the mutex", kProgramCaption, MB_OK);
    } else if (mutex.isHeldElsewhere() && !isForcedNewInstance) {
        if (handOffToRunningInstance(arguments.get() + (argumentCount > 0 ? 1 : 0))) return 0;
        messageBox(nullptr, "Cannot find the running program", kProgramCaption, MB_OK);
    }

    installProgramDiagnostics();
    const OleSession ole;
    if (FAILED(ole.initialisation())) {
        reportSystemError("OleInitialize", static_cast<DWORD>(ole.initialisation()));
        return kCannotStartExitCode;
    }
    SharedSettings settings(kWin32SettingsPlatform);
    settings.reset();

    const ProgramResources resources = loadProgramResources(instance, createHelpWindow(instance));
    InstanceStart start;
    start.executableDirectory = executableDirectoryOf(arguments[0]);
    start.showCommand = showCommand;
    // A "+" alone opens nothing: the bar is the whole program until it is
    // told to quit.
    start.showsSplash = argumentCount <= 1;
    for (size_t i = firstFile; i < argumentCount; ++i) start.files.push_back(arguments[i]);
    return runInstance(instance, resources, settings, start);
}
