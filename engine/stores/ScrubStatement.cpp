#include "engine/stores/ScrubStatement.h"

#include <utility>

ScrubStatement deleteRows(std::string table, std::string condition) {
    ScrubStatement statement;
    statement.kind = ScrubStatement::Delete;
    statement.table = std::move(table);
    statement.condition = std::move(condition);
    return statement;
}

ScrubStatement overwriteRows(std::string table, std::string assignments, std::string condition) {
    ScrubStatement statement;
    statement.kind = ScrubStatement::Overwrite;
    statement.table = std::move(table);
    statement.assignments = std::move(assignments);
    statement.condition = std::move(condition);
    return statement;
}

ScrubStatement compactFile() {
    ScrubStatement statement;
    statement.kind = ScrubStatement::Compact;
    return statement;
}

std::string statementSql(const ScrubStatement& statement) {
    const std::string where = statement.condition.empty() ? "" : " WHERE " + statement.condition;
    switch (statement.kind) {
    case ScrubStatement::Delete:
        return "DELETE FROM " + statement.table + where;
    case ScrubStatement::Overwrite:
        return "UPDATE " + statement.table + " SET " + statement.assignments + where;
    case ScrubStatement::Compact:
        break;
    }
    return "VACUUM";
}

std::vector<bool> reportedStatements(const std::vector<ScrubStatement>& statements) {
    std::vector<bool> reported;
    for (const ScrubStatement& statement : statements) {
        bool counts = statement.kind == ScrubStatement::Delete;
        if (statement.kind == ScrubStatement::Overwrite) {
            counts = true;
            for (const ScrubStatement& other : statements)
                if (other.kind == ScrubStatement::Delete && other.table == statement.table) counts = false;
        }
        reported.push_back(counts);
    }
    return reported;
}
