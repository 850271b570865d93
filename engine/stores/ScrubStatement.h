// One statement of a database scrub, as its task states it: the rows of a table that a condition
// picks are deleted, or first overwritten in place; or the file is rebuilt without its free pages.
// The scrub writes the SQL from it, and the report names the table whose rows went; the clean and
// the preview run the very same statements.
#pragma once

#include <string>
#include <vector>

struct ScrubStatement {
    enum Kind { Delete, Overwrite, Compact };
    Kind kind = Delete;
    // "moz_places"; a table of an attached database as "favicons.moz_icons".
    std::string table;
    // Overwrite: what the rows' columns become ("url=NULL,typed=0").
    std::string assignments;
    // Which rows: the text after WHERE; empty (an Overwrite only) for every row.
    std::string condition;
};

// The condition that picks every row of a Delete.
inline const char kEveryRow[] = "1=1";

ScrubStatement deleteRows(std::string table, std::string condition);
ScrubStatement overwriteRows(std::string table, std::string assignments, std::string condition = "");
ScrubStatement compactFile();

// "DELETE FROM t WHERE c", "UPDATE t SET a [WHERE c]", "VACUUM".
std::string statementSql(const ScrubStatement& statement);

// For each statement of a list, whether the rows it changes are the rows the scrub removes: a
// Delete's, and an Overwrite's of a table that no statement of the list deletes from. Blanking
// rows that are deleted next counts once.
std::vector<bool> reportedStatements(const std::vector<ScrubStatement>& statements);
