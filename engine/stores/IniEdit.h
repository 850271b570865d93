// Taking named sections and keys out of an ini file's text while every other byte stays as it was
// (line endings, comments, spacing, a byte-order mark). No Windows API.
#pragma once

#include "engine/stores/TextEdit.h"

#include <string>
#include <vector>

// A whole section (key empty: its header, its lines and the blank lines before the next header),
// or one key of a section. Names compare regardless of ASCII case; keys before the first header
// belong to "General".
struct IniTarget {
    std::string section;
    std::string key;
};

// Not readable: a NUL byte, an unclosed header or a line that is no "key=value". What is removed
// counts the header and key lines that went.
TextEdit removeIniEntries(const std::string& text, const std::vector<IniTarget>& targets);
