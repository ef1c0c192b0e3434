#pragma once

// The threads of this process, counted by the system, apart from the code
// under test; -1 when the system cannot list them.
int processThreads();
