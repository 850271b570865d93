// The preview's copies of the databases a clean scrubs. Each is read once, read-only, into memory
// (with the databases the scrub joins to it), and the scrub's own statements then run on the
// copy: the rows they change are exactly the rows the clean would change, statements that build
// on earlier ones included, and a database scrubbed by two tasks shows the second what the first
// left. The files themselves are never written, not even their journals or logs.
#pragma once

#include "engine/stores/SqliteHandles.h"
#include "engine/stores/StoreScrub.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The most one database copy may take: the copies are held in memory for the whole preview.
const std::uint64_t kMaxPreviewCopyBytes = 128 * 1024 * 1024;

class PreviewDatabases {
  public:
    PreviewDatabases() = default;
    ~PreviewDatabases();
    PreviewDatabases(const PreviewDatabases&) = delete;
    PreviewDatabases& operator=(const PreviewDatabases&) = delete;

    // The in-memory copy of the database at `path` with `attached` joined under their names, made
    // on first use; nullptr when the file cannot be read (in use, or no database). An attached
    // database that cannot be read is added to `inUse`; a missing one stays unjoined, so the
    // statements naming it fail on the copy as they do on the file.
    sqlite3* copyOf(const std::string& path, const std::vector<AttachedStore>& attached,
                    std::vector<std::string>& inUse);
    // Why copyOf last gave nullptr: SQLITE_TOOBIG for a database larger than kMaxPreviewCopyBytes.
    int lastFailure() const { return lastFailure_; }

  private:
    std::map<std::string, SqliteConnection> copies_;
    int lastFailure_ = 0;
};
