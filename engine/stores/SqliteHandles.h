// SQLite's connections and statements as owned handles (framework/Handle.h): closed and finalized
// however the code that holds them ends.
#pragma once

#include "framework/Handle.h"

#include <sqlite3.h>

struct SqliteConnectionTraits {
    using Type = sqlite3*;
    static Type invalid() { return nullptr; }
    // Also releases what a failed open allocated.
    static void close(Type db) { sqlite3_close(db); }
};
struct SqliteStatementTraits {
    using Type = sqlite3_stmt*;
    static Type invalid() { return nullptr; }
    static void close(Type statement) { sqlite3_finalize(statement); }
};

using SqliteConnection = UniqueHandle<SqliteConnectionTraits>;
using SqliteStatement = UniqueHandle<SqliteStatementTraits>;
