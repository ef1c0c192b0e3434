#pragma once

// One command of the native tool: arguments after the command's name.
// Returns the process exit code; prints its own usage or error on failure.
using ToolCommand = int (*)(int argc, char** argv);

struct ToolCommandEntry {
    const char* name;
    const char* usage;
    ToolCommand run;
};

int runDecode(int argc, char** argv);
int runResize(int argc, char** argv);
int runReduce(int argc, char** argv);
int runRotate(int argc, char** argv);
int runTransparency(int argc, char** argv);
int runLayout(int argc, char** argv);
