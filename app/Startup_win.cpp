#include "app/Startup_win.h"

#include <ole2.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "view/HelpWindow_win.h"
#include "app/InstanceHandOff_win.h"
#include "app/ProgramDiagnostics.h"
#include "base/SharedSettings_win.h"
#include "app/ViewManager_win.h"

namespace {

// The program path up to its last backslash; a path without one stays whole.
std::string executableDirectoryOf(const char* programPath) {
    std::string directory(programPath ? programPath : "");
    const size_t lastBackslash = directory.rfind('\\');
    if (lastBackslash != std::string::npos) directory.resize(lastBackslash);
    return directory;
}

int runMessageLoop() {
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace

int runZavel(HINSTANCE instance, int showCommand) {
    const char* commandLine = GetCommandLineA();
    std::vector<char> lineCopy(commandLine, commandLine + std::strlen(commandLine) + 1);
    const std::unique_ptr<char*[]> arguments = splitCommandLine(lineCopy.data());
    if (!arguments) return 1;
    size_t argumentCount = 0;
    while (arguments[argumentCount]) ++argumentCount;

    const bool isForcedNewInstance = argumentCount >= 2 && std::strcmp(arguments[1], "+") == 0;
    const size_t firstFile = isForcedNewInstance ? 2 : 1;

    InstanceMutex mutex;
    if (!mutex.wasCreated()) {
        MessageBoxA(nullptr, "Cannot create the mutex", kProgramCaption, MB_OK);
    } else if (mutex.isHeldElsewhere() && !isForcedNewInstance) {
        if (handOffToRunningInstance(arguments.get() + (argumentCount > 0 ? 1 : 0))) return 0;
        MessageBoxA(nullptr, "Cannot find the running program", kProgramCaption, MB_OK);
    }

    installProgramDiagnostics();
    OleInitialize(nullptr);
    SharedSettings settings(kWin32SettingsPlatform);
    settings.reset();

    const ProgramResources resources = loadProgramResources(instance, createHelpWindow(instance));
    std::unique_ptr<SlideShowDialog> slideShowDialog = SlideShowDialog::create(instance, settings);
    std::unique_ptr<TransparencyDialog> transparencyDialog = TransparencyDialog::create(instance, settings);

    auto viewManager = std::make_unique<ViewManager>(resources, settings);
    viewManager->setUp(instance);
    viewManager->executableDirectory = executableDirectoryOf(arguments[0]);
    viewManager->setSettingsDialogs(slideShowDialog.get(), transparencyDialog.get());

    // A "+" alone opens nothing: the bar is the whole program until it is
    // told to quit.
    if (argumentCount <= 1) {
        viewManager->openImage("", showCommand);
    } else {
        for (size_t i = firstFile; i < argumentCount; ++i) {
            viewManager->openFile(arguments[i], showCommand);
        }
    }

    const int exitCode = runMessageLoop();

    viewManager.reset();
    slideShowDialog.reset();
    transparencyDialog.reset();
    return exitCode;
}
