// What an edit of a settings file's text made of it: the text without the entries that go, every
// other byte as it was. No Windows API.
#pragma once

#include <cstdint>
#include <string>

struct TextEdit {
    bool readable = false;     // false: not a file of the kind the edit reads; nothing is taken
    std::string bytes;         // the text without the entries; empty when it is not readable
    std::uint64_t removed = 0; // the entries that went
};
