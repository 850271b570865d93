// A run of the program from a script or the Task Scheduler: vorn.exe /clean, /preview, /list,
// /?. No window, no tray icon, no box; the exit code says how it went (app/CommandLine.h).
#pragma once

#include <string>
#include <vector>

// `words` are the command line's words after the program's name; `folder` is the program's.
int runCommandLine(const std::string& folder, const std::vector<std::string>& words);
