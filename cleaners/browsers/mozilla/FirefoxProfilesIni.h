// Firefox's list of profiles, "profiles.ini" in its folder below the application data (written by
// every version since 1.0, UTF-8): one "[ProfileN]" section per profile with its "Path", relative to
// that folder with forward slashes when "IsRelative=1", a full path otherwise.
#pragma once

#include <string>
#include <vector>

struct ProfilesIniEntry {
    std::string path; // as written, separators turned into backslashes
    bool relative;
};

// The profile sections' paths in file order; sections without a path, and paths with a NUL or
// another control character (no folder has one) or naming a device, are left out. Without an "IsRelative"
// line a path counts as relative unless it starts with a drive or "\\".
std::vector<ProfilesIniEntry> parseProfilesIni(const std::string& text);

// The folder that a relative profile path names below `base`; empty when the path is not plainly
// relative (a drive, a leading backslash, a "." or ".." component), so that it cannot name a
// folder outside `base`.
std::string profileFolderBelow(const std::string& base, const std::string& relativePath);
