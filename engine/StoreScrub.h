// Changing, in place, files that other programs keep their history in and that must survive
// the clean: SQLite databases and text files.
#pragma once

#include "engine/SpanRule.h"

#include <string>
#include <vector>

// Runs each statement on the existing database at `path`, in order, each in its own automatic
// transaction; a statement that fails (busy or locked database, missing table, not a database)
// is skipped and the next one runs. A missing file is never created.
void scrubSqliteStore(const std::string& path, const std::vector<std::string>& statements);

// Applies `rule` to the whole content of the existing text file at `path` (bytes in the system's
// ANSI code page) and writes the result back over it, other programs still free to read and write
// the file. False only when the file cannot be opened for reading and writing. When the rule
// picks nothing, or a span outside the text, the file is not written at all.
bool editTextStore(const std::string& path, const SpanRule& rule);
