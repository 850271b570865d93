// The maker's version file: optional news, an empty line, then one line per published version,
// "offered;meant for;note", versions written major.minor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Version {
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
};
bool operator<(const Version& a, const Version& b);
bool operator==(const Version& a, const Version& b);

struct VersionLine {
    Version offered;
    Version meantFor;
    std::string note;
};

struct VersionFile {
    std::string news;
    std::vector<VersionLine> lines; // only the lines whose first two fields are versions (digits and dots)
};

// False when the body has no empty line ("\n\n") to end the news.
bool parseVersionFile(const std::string& body, VersionFile& file);
// Digits that lead each dot-separated piece, as 16-bit numbers; a missing minor is 0.
Version parseVersion(const std::string& text);
