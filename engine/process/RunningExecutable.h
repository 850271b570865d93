// Whether a program runs, found by its executable's file name among the running processes, for
// the tasks that must not rewrite a file the program writes back when it exits.
#pragma once

#include <string>

// True when a running process's executable has this file name (any ASCII case).
bool isExecutableRunning(const std::string& executable);
