// Why a file or folder stays after its removal failed: the report's words, shared by the effects
// and the stores.
#pragma once

#include <windows.h>

#include <string>

// The report's words for why a file or folder stays after its removal failed with `error`:
// "in use", "access refused", "path too long"...
std::string removalFailure(const std::string& path, DWORD error);
// Too long for the plain calls, which take MAX_PATH characters at most.
bool isTooLong(const std::string& path);
// The error says the path is not there (the file, or a folder on its way).
bool isGoneError(DWORD error);
