// Running processes: listing, executable paths and termination.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct ProcessEntry {
    DWORD pid = 0;
    std::string exeName; // the file name only, as the process snapshot gives it
};

std::vector<ProcessEntry> listProcesses();
// The full path of the process's executable; empty when the process cannot be opened or read.
std::string processImagePath(DWORD pid);
bool terminateProcess(DWORD pid, UINT exitCode);
