// What a scrub statement touches, read from the statement itself, so that the rows it changes can be
// reported as the rows of a table; the clean and the preview run the very same statements.
#pragma once

#include <string>
#include <vector>

struct StatementTarget {
    enum Kind { Delete, Update, Vacuum, Unknown };
    Kind kind = Unknown;
    std::string table;
    // A DELETE, or an UPDATE of a table that no statement of the list deletes from: the rows it
    // touches are the rows the scrub removes. Blanking rows that are deleted next counts once.
    bool reported = false;
};

// "DELETE FROM t [WHERE c]", "UPDATE t SET ... [WHERE c]", "VACUUM"; anything else is Unknown.
StatementTarget statementTarget(const std::string& statement);
// The targets of a whole list, with `reported` decided across the list.
std::vector<StatementTarget> statementTargets(const std::vector<std::string>& statements);
