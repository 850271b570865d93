// A store that is rewritten whole without some of its records: a binary or text cookie file of
// which only the kept hosts' cookies stay.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct FilteredStore {
    std::string bytes;         // the whole new file
    std::uint64_t removed = 0; // the records that go
};

// Looks at a file's whole content and makes the file without the records that go; nothing leaves
// the file as it is (no record goes, or the content is not what the filter can read safely).
using StoreFilter = std::function<std::optional<FilteredStore>(const std::string& bytes)>;

// Where a rewrite sets the file's old content aside until it is destroyed.
inline std::string setAsidePath(const std::string& path) {
    return path + ".vorn-old";
}
