// A fresh folder in the prefix's temporary folder, removed with all its content afterwards.
#pragma once

#include "tests/support/FileTree.h"

#include <windows.h>

#include <string>

class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::wstring& wide() const { return path_; }
    std::string utf8() const;

  private:
    std::wstring path_;
};

// Test-side helpers that use the Win32 calls directly, so that they do not test our layer with itself.
// Creates the file's folder first when it is missing.
void writeTestFile(const std::wstring& path, const std::string& content);
bool pathExists(const std::wstring& path);
// The whole file; empty when it cannot be read.
std::string readTestFile(const std::wstring& path);
