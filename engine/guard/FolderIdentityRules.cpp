#include "engine/guard/FolderIdentityRules.h"

#include "engine/files/CaseFold.h"

#include <algorithm>

namespace {

// With a backslash at its end, so that "\Program Files" is not taken for a folder above
// "\Program Files (x86)".
std::string withSeparator(const std::string& path) {
    return !path.empty() && path.back() == '\\' ? path : path + '\\';
}

bool isPrefixFolder(const std::string& above, const std::string& below) {
    if (above.empty() || below.empty()) return false;
    const std::string prefix = withSeparator(above);
    const std::string whole = withSeparator(below);
    return whole.compare(0, prefix.size(), prefix) == 0;
}

bool onOneVolume(const FolderIdentity& a, const FolderIdentity& b) {
    return a.read() && b.read() && a.volume == b.volume;
}

} // namespace

std::string comparablePathOnVolume(const std::string& path) {
    std::string result = path;
    std::replace(result.begin(), result.end(), '/', '\\');
    if (result.empty() || result.front() != '\\') result.insert(result.begin(), '\\');
    while (result.size() > 1 && result.back() == '\\')
        result.pop_back();
    return foldedCase(result);
}

bool isSameFolder(const FolderIdentity& a, const FolderIdentity& b) {
    return onOneVolume(a, b) &&
           (a.index == b.index || (!a.pathOnVolume.empty() && a.pathOnVolume == b.pathOnVolume));
}

bool isAtOrAbove(const FolderIdentity& folder, const FolderIdentity& other) {
    return isSameFolder(folder, other) ||
           (onOneVolume(folder, other) && isPrefixFolder(folder.pathOnVolume, other.pathOnVolume));
}

bool isBelow(const FolderIdentity& folder, const FolderIdentity& other) {
    return onOneVolume(folder, other) && !isSameFolder(folder, other) &&
           isPrefixFolder(other.pathOnVolume, folder.pathOnVolume);
}

bool isVolumeRoot(const FolderIdentity& folder) {
    return folder.read() && folder.pathOnVolume == "\\";
}
