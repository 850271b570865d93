#include "engine/StoreScrub.h"

#include "framework/File.h"

#include <sqlite3.h>

#include <limits>

void scrubSqliteStore(const std::string& path, const std::vector<std::string>& statements) {
    // Without SQLITE_OPEN_CREATE a missing file stays missing; no busy timeout is set, so a
    // database that its program holds locked fails at once instead of stalling the clean.
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (opened == SQLITE_OK) {
        for (const std::string& statement : statements) {
            char* error = nullptr;
            sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error);
            sqlite3_free(error);
        }
    }
    // A failed open may still have allocated a handle, which only sqlite3_close releases.
    sqlite3_close(db);
}

namespace {

// False when the content cannot be read whole; the caller then leaves the file alone.
bool readWhole(File& file, std::string& content) {
    std::uint64_t size = 0;
    if (!file.length(size) || size > std::numeric_limits<DWORD>::max()) return false;
    content.resize(static_cast<std::size_t>(size));
    std::size_t total = 0;
    while (total < content.size()) {
        DWORD got = 0;
        if (!file.read(&content[total], static_cast<DWORD>(content.size() - total), got)) return false;
        if (got == 0) break; // shortened by its owner since the length was read
        total += got;
    }
    content.resize(total);
    return true;
}

} // namespace

bool editTextStore(const std::string& path, const SpanRule& rule) {
    File file;
    if (!file.openReadWrite(path, File::Share::ReadWrite)) return false;
    std::string text;
    if (!readWhole(file, text)) return true;
    const std::optional<Span> span = rule(text);
    if (!span) return true;
    const std::optional<std::string> edited = applySpan(text, *span);
    if (!edited) return true;
    if (file.seek(0) && file.write(edited->data(), static_cast<DWORD>(edited->size()))) file.truncate();
    return true;
}
