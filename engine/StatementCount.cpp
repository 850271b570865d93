/*
 * Reads the leading words of a scrub statement to learn whether it deletes, updates or vacuums,
 * and which table it names. It then decides across a whole list which statements' changed-row
 * counts stand for removed rows.
 */
#include "engine/StatementCount.h"

#include <cctype>

namespace {

bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::size_t skipSpaces(const std::string& text, std::size_t at) {
    while (at < text.size() && isSpace(text[at])) ++at;
    return at;
}

// Matches a keyword (case-insensitively) at `at`, followed by a space or the end.
bool keywordAt(const std::string& text, std::size_t at, const char* keyword) {
    std::size_t i = 0;
    for (; keyword[i]; ++i)
        if (at + i >= text.size() ||
            std::toupper(static_cast<unsigned char>(text[at + i])) != static_cast<unsigned char>(keyword[i]))
            return false;
    // Keywords are compared against upper-cased text, so they must be passed in upper case; the
    // trailing space test rejects words such as "DELETED".
    return at + i == text.size() || isSpace(text[at + i]);
}

std::size_t wordEnd(const std::string& text, std::size_t at) {
    while (at < text.size() && !isSpace(text[at])) ++at;
    return at;
}

} // namespace

StatementTarget statementTarget(const std::string& statement) {
    StatementTarget target;
    std::size_t at = skipSpaces(statement, 0);
    if (keywordAt(statement, at, "VACUUM")) {
        target.kind = StatementTarget::Vacuum;
        return target;
    }
    if (keywordAt(statement, at, "DELETE")) {
        // 6 and 4 are the lengths of the keywords just matched; a DELETE that is not followed by
        // FROM stays Unknown.
        at = skipSpaces(statement, at + 6);
        if (!keywordAt(statement, at, "FROM")) return target;
        at = skipSpaces(statement, at + 4);
        target.kind = StatementTarget::Delete;
    } else if (keywordAt(statement, at, "UPDATE")) {
        at = skipSpaces(statement, at + 6);
        target.kind = StatementTarget::Update;
    } else {
        return target;
    }
    const std::size_t end = wordEnd(statement, at);
    // The table is the whole run of non-space characters: "  delete from urls where id>5" gives
    // Delete on "urls". A lone "UPDATE" gives an empty name and falls back to Unknown.
    target.table = statement.substr(at, end - at);
    if (target.table.empty()) {
        target.kind = StatementTarget::Unknown;
        return target;
    }
    return target;
}

std::vector<StatementTarget> statementTargets(const std::vector<std::string>& statements) {
    std::vector<StatementTarget> targets;
    for (const std::string& statement : statements) targets.push_back(statementTarget(statement));
    // Example: [UPDATE a, DELETE FROM a, UPDATE b] gives reported false, true, true, while VACUUM
    // and Unknown statements stay false.
    for (StatementTarget& target : targets) {
        if (target.kind == StatementTarget::Delete) target.reported = true;
        if (target.kind != StatementTarget::Update) continue;
        target.reported = true;
        for (const StatementTarget& other : targets)
            if (other.kind == StatementTarget::Delete && other.table == target.table) target.reported = false;
    }
    return targets;
}
