/*
 * Judges folder paths as text alone. Paths are normalised, then compared as prefixes with ASCII
 * case folded and a backslash appended, so only whole components match. isFolderSafeToWalk
 * combines these tests with the absolute, root and dot-component checks.
 */
#include "engine/FolderGuardRules.h"

#include <algorithm>
#include <cstddef>

namespace {

char foldedAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool samePrefix(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (foldedAscii(text[i]) != foldedAscii(prefix[i])) return false;
    return true;
}

bool hasDriveLetter(const std::string& path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// A "." or ".." component could lead anywhere, a drive's root included.
bool hasRelativeComponent(const std::string& folder) {
    std::size_t start = 0;
    // The <= lets the last component, even an empty one, be split off; "C:\a\.." yields "C:", "a"
    // and then "..".
    while (start <= folder.size()) {
        std::size_t end = folder.find('\\', start);
        if (end == std::string::npos) end = folder.size();
        const std::string component = folder.substr(start, end - start);
        if (component == "." || component == "..") return true;
        start = end + 1;
    }
    return false;
}

// The path with a backslash at its end, so that "C:\Program Files" is not taken for a folder
// above "C:\Program Files (x86)".
std::string withTrailingBackslash(std::string path) {
    if (path.empty() || path.back() != '\\') path += '\\';
    return path;
}

} // namespace

std::string normalisedFolderPath(const std::string& path) {
    std::string result = path;
    std::replace(result.begin(), result.end(), '/', '\\');
    // Keeps a root's backslash: "C:/dir//" gives "C:\dir", "C:\" stays as it is, and "\\" gives
    // "\".
    while (result.size() > 1 && result.back() == '\\' && !(result.size() == 3 && hasDriveLetter(result)))
        result.pop_back();
    return result;
}

bool isDriveRoot(const std::string& path) {
    const std::string folder = normalisedFolderPath(path);
    if (folder == "\\") return true;
    if (hasDriveLetter(folder)) return folder.size() == 2 || (folder.size() == 3 && folder[2] == '\\');
    if (folder.compare(0, 2, "\\\\") != 0) return false;
    // "\\server\share": a share is the root of its drive.
    const std::size_t server = folder.find('\\', 2);
    // "\\server" has no backslash after the server name and "\\server\share" none after the share;
    // "\\server\share\dir" has one and is no root.
    return server == std::string::npos || folder.find('\\', server + 1) == std::string::npos;
}

bool isAbsoluteFolderPath(const std::string& path) {
    const std::string folder = normalisedFolderPath(path);
    if (hasDriveLetter(folder)) return folder.size() >= 3 && folder[2] == '\\';
    // "\\?\" and "\\.\" name devices and paths that Windows takes unchanged: none of the
    // comparisons here would hold for them.
    if (folder.compare(0, 4, "\\\\?\\") == 0 || folder.compare(0, 4, "\\\\.\\") == 0) return false;
    // A bare "\\" normalises to "\" and fails the size test; "\x" fails the prefix test.
    return folder.size() > 2 && folder.compare(0, 2, "\\\\") == 0;
}

bool isSameOrAbove(const std::string& folder, const std::string& other) {
    // The order matters: other is the text and folder the prefix, so "C:\a" is at or above
    // "C:\a\b".
    return samePrefix(withTrailingBackslash(normalisedFolderPath(other)),
                      withTrailingBackslash(normalisedFolderPath(folder)));
}

bool isBelow(const std::string& folder, const std::string& other) {
    const std::string below = withTrailingBackslash(normalisedFolderPath(folder));
    const std::string above = withTrailingBackslash(normalisedFolderPath(other));
    // The length test leaves out the folder itself: "C:\a\" is not below "C:\a\".
    return below.size() > above.size() && samePrefix(below, above);
}

bool isFolderSafeToWalk(const std::string& folder, const std::vector<std::string>& guarded,
                        const std::vector<std::string>& inside) {
    if (!isAbsoluteFolderPath(folder) || isDriveRoot(folder)) return false;
    // Checked after normalising, so "C:/a/../.." is caught as well.
    if (hasRelativeComponent(normalisedFolderPath(folder))) return false;
    for (const std::string& other : guarded)
        if (!other.empty() && isSameOrAbove(folder, other)) return false;
    for (const std::string& other : inside)
        if (!other.empty() && (isSameOrAbove(folder, other) || isBelow(folder, other))) return false;
    return true;
}
