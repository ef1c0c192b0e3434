/*
 * Loads the program resources on the first call and hands out the same object from then on.
 */
#include "testsupport/ProgramResourcesTesting_win.h"

#include "view/HelpWindow_win.h"

const ProgramResources& programResources() {
    static const ProgramResources resources = [] {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        return loadProgramResources(instance, createHelpWindow(instance));
    }();
    return resources;
}
