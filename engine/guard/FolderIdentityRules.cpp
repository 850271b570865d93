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

// Asked last, once the places agree. A volume that will not say its serial is taken for the
// other's: the folders then stay, as they would if they were one.
bool onOneVolume(const FolderIdentity& a, const FolderIdentity& b) {
    std::uint32_t first = 0, second = 0;
    if (!a.volumeSerial(first) || !b.volumeSerial(second)) return true;
    return first == second;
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

bool FolderIdentity::volumeSerial(std::uint32_t& serial) const {
    if (!readVolume) {
        serial = volume;
        return true;
    }
    if (volumeRead_ == 0) volumeRead_ = readVolume(readSerial_) ? 1 : -1;
    serial = readSerial_;
    return volumeRead_ == 1;
}

// A file system that does not number its files (some shares) says 0 for every one.
bool isSamePlace(const FolderIdentity& a, const FolderIdentity& b) {
    return a.read() && b.read() &&
           ((a.index != 0 && a.index == b.index) ||
            (!a.pathOnVolume.empty() && a.pathOnVolume == b.pathOnVolume));
}

bool isSameFolder(const FolderIdentity& a, const FolderIdentity& b) {
    return isSamePlace(a, b) && onOneVolume(a, b);
}

bool isAtOrAbove(const FolderIdentity& folder, const FolderIdentity& other) {
    return folder.read() && other.read() &&
           (isSamePlace(folder, other) || isPrefixFolder(folder.pathOnVolume, other.pathOnVolume)) &&
           onOneVolume(folder, other);
}

bool isBelow(const FolderIdentity& folder, const FolderIdentity& other) {
    return folder.read() && other.read() && !isSamePlace(folder, other) &&
           isPrefixFolder(other.pathOnVolume, folder.pathOnVolume) && onOneVolume(folder, other);
}

bool isVolumeRoot(const FolderIdentity& folder) {
    return folder.read() && folder.pathOnVolume == "\\";
}
