#include "cleaners/system/ApplicationHistoryRules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Every double-quoted text of a statement, in order.
std::vector<std::string> quotedTexts(const std::string& statement) {
    std::vector<std::string> texts;
    for (std::size_t open = statement.find('"'); open != std::string::npos;) {
        const std::size_t close = statement.find('"', open + 1);
        if (close == std::string::npos) break;
        texts.push_back(statement.substr(open + 1, close - open - 1));
        open = statement.find('"', close + 1);
    }
    return texts;
}

std::size_t indexOf(const std::vector<OfficeRegistryStep>& steps, const std::string& path) {
    return std::find_if(steps.begin(), steps.end(),
                        [&](const OfficeRegistryStep& s) { return s.path == path; }) -
           steps.begin();
}

// The conditions of a delete from the Files table, split at the joining word.
std::vector<std::string> conditionsOf(const ScrubStatement& statement, const std::string& joiner) {
    std::vector<std::string> parts;
    if (statement.kind != ScrubStatement::Delete || statement.table != "Files") return parts;
    const std::string& condition = statement.condition;
    std::size_t from = 0;
    for (std::size_t at = condition.find(joiner, from);; at = condition.find(joiner, from)) {
        parts.push_back(condition.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + joiner.size();
    }
    return parts;
}

void expectAllFavoriteColumns(const ScrubStatement& statement, const std::string& joiner,
                              const std::string& test) {
    const std::vector<std::string> parts = conditionsOf(statement, joiner);
    ASSERT_EQ(128u, parts.size()) << statementSql(statement).substr(0, 120);
    for (int n = 1; n <= 128; ++n)
        EXPECT_EQ("favorite_id_" + std::to_string(n) + test, parts[n - 1]);
}

// The SQL the scrub runs for each statement.
std::vector<std::string> sqlOf(const std::vector<ScrubStatement>& statements) {
    std::vector<std::string> sql;
    for (const ScrubStatement& statement : statements)
        sql.push_back(statementSql(statement));
    return sql;
}

} // namespace

TEST(ApplicationHistoryRules, BlankedColumnsAreOverwrittenWithExactly32Spaces) {
    std::vector<std::string> statements = sqlOf(skypeCallStatements());
    const std::vector<std::string> collections = sqlOf(acrobatCollectionsStatements());
    statements.push_back(collections.back());
    int blanks = 0;
    for (const std::string& statement : statements) {
        for (const std::string& text : quotedTexts(statement)) {
            EXPECT_EQ(std::string(32, ' '), text) << statement;
            ++blanks;
        }
    }
    EXPECT_EQ(5 + 3 + 3 + 2 + 3 + 1, blanks);
    EXPECT_EQ(12u, skypeCallStatements().size());
    EXPECT_EQ("DELETE FROM SMSes WHERE 1=1", statements[11]);
    EXPECT_EQ((std::vector<std::string>{"DELETE FROM ChatMembers WHERE 1=1", "DELETE FROM Chats WHERE 1=1"}),
              sqlOf(skypeChatStatements()));
}

TEST(ApplicationHistoryRules, AcrobatStatementsTestAll128FavoriteColumns) {
    const std::vector<ScrubStatement> history = acrobatHistoryStatements();
    ASSERT_EQ(2u, history.size());
    EXPECT_EQ("VACUUM", statementSql(history[1]));
    expectAllFavoriteColumns(history[0], " and ", " ISNULL");

    const std::vector<ScrubStatement> collections = acrobatCollectionsStatements();
    ASSERT_EQ(3u, collections.size());
    expectAllFavoriteColumns(collections[0], " or ", " NOT NULL");
    EXPECT_EQ("VACUUM", statementSql(collections[1]));
    const std::string favorites = statementSql(collections[2]);
    EXPECT_EQ(0u, favorites.find("UPDATE Favorites SET favorite_inUse=0,favorite_name=\""));
    EXPECT_EQ("\" WHERE favorite_inUse=1", favorites.substr(favorites.size() - 24));
}

TEST(ApplicationHistoryRules, OfficeStepsGoProductByProductWithEveryDialogAndHistory) {
    const std::vector<OfficeRegistryStep> steps = officeRegistrySteps();
    const std::string word = "Common\\Open Find\\Microsoft Word\\Settings\\";
    ASSERT_GE(steps.size(), 4u);
    EXPECT_EQ("Common\\Open Find\\Office\\Settings\\Open Office Document\\File Name MRU", steps[0].path);
    EXPECT_EQ("Common\\Open Find\\Office\\Settings\\Open Office Document\\Any Text MRU", steps[1].path);
    EXPECT_EQ(word + "Add Custom Dictionary\\File Name MRU", steps[2].path);
    EXPECT_EQ(word + "Add Custom Dictionary\\Any Text MRU", steps[3].path);
    EXPECT_EQ(word + "Select File to Compare With Current Document\\Any Text MRU", steps[39].path);
    EXPECT_EQ("Word\\Data", steps[40].path);

    // Each product's own lists follow its 38 dialog histories and come before the next product's.
    const std::vector<std::string> order = {
        "Word\\Place MRU",
        "Common\\Open Find\\Microsoft Excel\\Settings\\Add Custom Dictionary\\File Name MRU",
        "Excel\\Place MRU",
        "Common\\Open Find\\Microsoft FrontPage\\Settings\\Save As HTML\\Any Text MRU",
        "Software\\Microsoft\\FrontPage\\Editor\\Recently Used URLs",
        "Common\\Open Find\\Microsoft PowerPoint\\Settings\\Open\\File Name MRU",
        "PowerPoint\\Place MRU",
        "Common\\Open Find\\Microsoft Access\\Settings\\Browse\\Any Text MRU",
        "Access\\Settings",
        "Common\\Open Find\\Microsoft Document Imaging\\Settings\\Answer\\File Name MRU",
        "Publisher\\Recent File List",
        "Access\\File MRU",
        "Publisher\\Place MRU",
        "Visio\\File MRU",
        "Visio\\Place MRU",
        "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Paint\\Recent File List",
        "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Wordpad\\Recent File List",
    };
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(indexOf(steps, order[i - 1]), indexOf(steps, order[i]))
            << order[i - 1] << " before " << order[i];
    EXPECT_EQ(steps.size() - 1, indexOf(steps, order.back()));

    // Only FrontPage's, Paint's and WordPad's lists are whole keys; everything else lies below
    // each Office key.
    for (const OfficeRegistryStep& step : steps)
        EXPECT_EQ(step.path.rfind("Software\\", 0) != 0, step.belowEachOfficeKey) << step.path;
    EXPECT_EQ(2u + 6 * 38 + 4 + 5 + 5 + 5 + 1 + 1 + 6 + 2, steps.size());
}

TEST(ApplicationHistoryRules, OfficeRecentShortcutsButOfficesOwnWelcome) {
    const struct {
        const char* name;
        bool removed;
    } cases[] = {
        {"report.docx.LNK", true},
        {"budget.xlsx.lnk", true},
        {"Documents.lnk", true},
        {"Welcome to Word.LNK", false},
        {"welcome to powerpoint.lnk", false},
        {"Welcome.lnk", true}, // only "Welcome to ..." is Office's own
        {"index.dat", false},
        {"report.docx", false},
        {"notes.lnk.txt", false},
        {".lnk", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.removed, isOfficeRecentShortcut(c.name)) << c.name;
}

TEST(ApplicationHistoryRules, DialledNumbersAreCutLeavingTheElementEmpty) {
    const struct {
        const char* text;
        std::int64_t start, length; // length 0: nothing is changed
    } cases[] = {
        {"<config><LastDialedNumbers>+123 456</LastDialedNumbers></config>", 27, 8},
        {"<c><LastDialedNumbers>1</LastDialedNumbers><LastDialedNumbers>2</LastDialedNumbers>", 22, 1},
        {"<config><LastDialedNumbers></LastDialedNumbers></config>", 0, 0}, // already empty
        {"<config><LastDialedNumbers/></config>", 0, 0},
        {"<config><LastDialedNumbers>+123</config>", 0, 0},                  // never closed
        {"<config></LastDialedNumbers><LastDialedNumbers>1</config>", 0, 0}, // closing tag only before
        {"<config>+123</config>", 0, 0},
        {"<LastDialedNumbers>+123</LastDialedNumbers>", 0, 0}, // a tag at the very start is not taken
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        const std::optional<Span> span = lastDialedNumbersSpan(c.text);
        if (c.length == 0) {
            EXPECT_FALSE(span.has_value()) << c.text;
            continue;
        }
        ASSERT_TRUE(span.has_value()) << c.text;
        EXPECT_EQ(c.start, span->start) << c.text;
        EXPECT_EQ(c.length, span->length) << c.text;
        EXPECT_EQ("", span->replacement);
    }
}

TEST(ApplicationHistoryRules, AcrobatFolderOnlyFromARoamingFolder) {
    const struct {
        const char* appData;
        const char* acrobat;
    } cases[] = {
        {"C:\\Users\\u1\\AppData\\Roaming", "C:\\Users\\u1\\AppData\\LocalLow\\Adobe\\Acrobat"},
        {"C:\\users\\Roaming\\AppData\\Roaming",
         "C:\\users\\LocalLow\\Adobe\\Acrobat\\AppData\\LocalLow\\Adobe\\Acrobat"}, // every occurrence
        {"\\\\server\\Roaming\\u1", "\\\\server\\LocalLow\\Adobe\\Acrobat\\u1"},
        // No "Roaming" component: the result would be the application-data folder itself.
        {"C:\\Documents and Settings\\u1\\Application Data", ""},
        {"D:\\RoamingProfiles\\u1", ""},
        {"D:\\Profiles\\u1Roaming", ""},
        {"C:\\Users\\u1\\AppData\\roaming", ""},
        {"Roaming", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.acrobat, acrobatFolderFromAppData(c.appData)) << c.appData;
}

TEST(ApplicationHistoryRules, OrganizerDatabasesByTheirNamesFirstNineCharacters) {
    for (const char* name : {"Organizer", "Organizer.db", "OrganizerBackup", "Organizer.db-journal"})
        EXPECT_TRUE(isAcrobatOrganizerName(name)) << name;
    for (const char* name : {"organizer.db", "ORGANIZER.DB", "Organize", "MyOrganizer.db", ""})
        EXPECT_FALSE(isAcrobatOrganizerName(name)) << name;
}
