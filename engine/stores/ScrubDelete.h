// The Delete of a scrub, run so that it costs least and removes the very rows its SQL names.
#pragma once

#include "engine/stores/ScrubStatement.h"

#include <cstdint>

struct sqlite3;

// Runs the Delete statement on the open connection, inside the caller's transaction; returns
// SQLite's result and, in `rows`, how many rows it deleted. Every row of a table goes page by page;
// when most of a large table's rows go, its indexes are dropped before and made again after, which
// costs far less than taking each row out of each index. A failure may leave the statement half
// done: the caller undoes it.
int runScrubDelete(sqlite3* db, const ScrubStatement& statement, std::int64_t& rows);
