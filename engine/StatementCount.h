// What a scrub statement touches, read from the statement itself: the statements are the one place
// that says which rows go, and the preview counts exactly those rows by the same condition.
#pragma once

#include <string>
#include <vector>

struct StatementTarget {
    enum Kind { Delete, Update, Vacuum, Unknown };
    Kind kind = Unknown;
    std::string table;
    // "SELECT COUNT(*) FROM <table> [WHERE <the statement's condition>]"; empty unless the
    // statement deletes or updates rows.
    std::string countSql;
    // A DELETE, or an UPDATE of a table that no statement of the list deletes from: the rows it
    // touches are the rows the scrub removes. Blanking rows that are deleted next counts once.
    bool reported = false;
};

// "DELETE FROM t [WHERE c]" and "UPDATE t SET ... [WHERE c]" (the first WHERE outside brackets and
// quotes), "VACUUM"; anything else is Unknown.
StatementTarget statementTarget(const std::string& statement);
// The targets of a whole list, with `reported` decided across the list.
std::vector<StatementTarget> statementTargets(const std::vector<std::string>& statements);
