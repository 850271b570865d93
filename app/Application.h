// Names the running copy and its clean are found by, and the help file's place.
#pragma once

#include <string>

// The title without spaces: a second start finds the running copy's window by it and the title.
constexpr wchar_t kWindowClassName[] = L"QuillonvastrenePortable";
constexpr wchar_t kInstanceMutexName[] = L"QuillonvastrenePortableMutex";
// Exists while a clean of the program runs, in the window's copy or from the command line.
constexpr wchar_t kCleanMutexName[] = L"QuillonvastrenePortableCleaning";

// The executable's folder + "\vorn.chm"; set at start-up.
const std::string& helpFilePath();
void setHelpFilePath(const std::string& path);
