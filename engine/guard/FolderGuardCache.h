// The folder guard of one clean run. Reading it (some forty special folders resolved, each opened
// to see what it is) costs more than most walks, so it is read once and kept while nothing it was
// read from has changed: a drive letter that came or went, a shell folder redirected (the keys of
// the user's and the machine's shell folders changed), a special folder that did not resolve and
// now does, or a guarded folder that was missing and is there now.
#pragma once

#include "engine/guard/FolderGuardRules.h"

#include <windows.h>

#include <memory>
#include <string>

class FolderGuardCache {
  public:
    explicit FolderGuardCache(std::string programFolder = std::string());
    ~FolderGuardCache();

    // The guard as things stand now.
    const FolderGuard& current();

  private:
    struct Source {
        DWORD drives = 0;
        FILETIME written[4] = {};
        bool operator==(const Source& other) const;
    };
    static Source readSource();
    bool unresolvedFolderAppeared() const;

    std::string programFolder_;
    Source source_;
    std::unique_ptr<FolderGuard> guard_;
};
