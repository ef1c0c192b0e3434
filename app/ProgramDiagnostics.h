#pragma once

// Sends the core's diagnostics where the program has always written them:
// errors to the standard error stream, progress to the standard output
// stream, and the scan report appended to the scan diagnostics file in the
// current directory (to the standard error stream when that file cannot be
// opened). A windowed program shows neither stream; a developer redirects them.
void installProgramDiagnostics();
