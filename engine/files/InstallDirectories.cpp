#include "engine/files/InstallDirectories.h"

#include "engine/guard/FolderGuard.h"
#include "engine/platform/FileSystem.h"

namespace {

bool holdsExecutable(const std::string& folder, const std::vector<const char*>& executables) {
    for (const char* executable : executables) {
        const DWORD attributes = fileAttributes(folder + "\\" + executable);
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
    }
    return false;
}

} // namespace

bool isFolderSafeToWalk(const std::string& folder) {
    return !judgeFolderToWalk(folder).refused();
}

std::vector<std::string> usableInstallDirectories(const std::vector<std::string>& candidates,
                                                  const std::vector<const char*>& executables) {
    std::vector<std::string> usable;
    if (candidates.empty()) return usable; // reading the guard costs more than the rest
    const FolderGuard guard = currentFolderGuard();
    for (const std::string& candidate : candidates)
        if (!judgeFolderToWalk(candidate, guard).refused() &&
            holdsExecutable(normalisedFolderPath(candidate), executables))
            usable.push_back(candidate);
    return usable;
}
