#include "engine/effects/EffectReport.h"
#include "engine/stores/ScrubStatement.h"

#include <gtest/gtest.h>

TEST(ScrubStatement, WritesTheSqlOfEachKind) {
    const struct {
        ScrubStatement statement;
        const char* sql;
    } cases[] = {
        {deleteRows("Calls", kEveryRow), "DELETE FROM Calls WHERE 1=1"},
        {deleteRows("p", "p.id IN (SELECT id FROM q WHERE q.x ISNULL)"),
         "DELETE FROM p WHERE p.id IN (SELECT id FROM q WHERE q.x ISNULL)"},
        {overwriteRows("f", "url=\" WHERE \",data='('", "f.id IN (SELECT a FROM b WHERE c)"),
         "UPDATE f SET url=\" WHERE \",data='(' WHERE f.id IN (SELECT a FROM b WHERE c)"},
        {overwriteRows("favicons.moz_icons", "data=NULL"), "UPDATE favicons.moz_icons SET data=NULL"},
        {compactFile(), "VACUUM"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(statementSql(c.statement), c.sql);
}

// Blanking rows that the next statement deletes counts once, as the deleted rows.
TEST(ScrubStatement, RowsBlankedAndThenDeletedCountOnce) {
    const std::vector<bool> reported =
        reportedStatements({overwriteRows("a", "x=0"), deleteRows("a", kEveryRow),
                            overwriteRows("b", "y=0", "y=1"), compactFile()});
    EXPECT_EQ(reported, (std::vector<bool>{false, true, true, false}));
}

EffectItem item(EffectKind kind, const std::string& what, std::uint64_t count = 1, std::uint64_t bytes = 0) {
    EffectItem result;
    result.kind = kind;
    result.what = what;
    result.count = count;
    result.bytes = bytes;
    return result;
}

TEST(EffectReport, ListsEachThingOnceUnderTheOptionThatRemovesItFirst) {
    EffectReport report;
    report.beginOption("chrome.history");
    report.add(item(EffectKind::File, "C:\\p\\History", 1, 2048));
    report.add(item(EffectKind::Key, "HKCU\\Software\\A", 3));
    report.beginOption("chrome.cache");
    report.add(item(EffectKind::File, "C:\\p\\History", 1, 2048)); // already listed
    report.add(item(EffectKind::Key, "hkcu\\software\\a\\B"));     // inside a listed tree, any case
    report.add(item(EffectKind::Value, "HKCU\\Software\\A\\B\\ : v"));
    report.add(item(EffectKind::File, "C:\\p\\Cache\\f_1", 1, 1024));
    EffectItem locked = item(EffectKind::File, "C:\\p\\Cookies", 1, 4096);
    locked.stays = "in use";
    report.add(locked);

    ASSERT_EQ(report.options().size(), 2u);
    EXPECT_EQ(report.options()[0].items.size(), 2u);
    EXPECT_EQ(report.options()[1].items.size(), 2u);
    EXPECT_EQ(describeTotals(report.total()),
              "2 files (3.0 KB), 3 registry keys, 1 item stays (not removed)");
    EXPECT_EQ(describeTotals(EffectTotals()), "nothing");

    std::uint64_t keys = 0, values = 0;
    report.listedBelow("HKCU\\Software", keys, values);
    EXPECT_EQ(keys, 3u);
    report.listedBelow("HKCU\\Software\\A", keys, values);
    EXPECT_EQ(keys, 0u);
}

// Hosts are listed per option, a host met again adding to its counts, and count in no figure; what
// stays of a task that names no path stays of each option it happens in.
TEST(EffectReport, HostsAreListedPerOptionAndPathlessStaysPerOption) {
    EffectReport report;
    report.beginOption("chrome.cookies");
    EffectItem host = item(EffectKind::CookieHost, "example.com", 3);
    report.add(host);
    host.count = 2;
    host.values = 1;
    report.add(host); // a second profile
    EffectItem kept = item(EffectKind::CookieHost, "bank.test", 4);
    kept.kept = true;
    report.add(kept);
    EffectItem skipped = item(EffectKind::Other, "Cookies and site data");
    skipped.stays = "skipped: unreadable list";
    report.add(skipped);
    report.beginOption("firefox.cookies");
    report.add(item(EffectKind::CookieHost, "example.com", 7));
    report.add(skipped);

    const auto& chrome = report.options()[0].items;
    ASSERT_EQ(chrome.size(), 3u);
    EXPECT_EQ(describeItem(chrome[0]), "example.com (5 cookies, 1 site data entry)");
    EXPECT_EQ(describeItem(chrome[1]), "bank.test (4 cookies, kept)");
    ASSERT_EQ(report.options()[1].items.size(), 2u);
    EXPECT_EQ(report.options()[1].items[0].count, 7u);
    EXPECT_EQ(describeTotals(report.total()), "2 items stay (not removed)");
}

// Rows go by the naming's place, keeping the order they ran in within one place; options without
// items make no row; the text shows the rows as named.
TEST(EffectReport, RowsAreNamedAndOrderedByTheNaming) {
    class Naming : public OptionNaming {
      public:
        std::string name(const std::string& option) const override { return "Page: " + option; }
        int place(const std::string& option) const override { return option[0] == 'w' ? 1 : 2; }
    };
    EffectReport report;
    for (const char* option : {"x.first", "w.first", "x.empty", "x.second", "w.second"}) {
        report.beginOption(option);
        if (std::string(option) != "x.empty")
            report.add(item(EffectKind::File, std::string("C:\\") + option, 1, 3));
    }
    std::vector<std::string> rows;
    for (const ReportRow& row : reportRows(report, Naming())) {
        rows.push_back(row.name);
        EXPECT_EQ(report.options()[row.option].option, row.name.substr(6));
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"Page: w.first", "Page: w.second", "Page: x.first",
                                              "Page: x.second"}));
    const std::string text = reportText(report, "Heading:", Naming());
    EXPECT_EQ(text.find("Heading:\r\n\r\nPage: w.first: 1 file (3 bytes)\r\n    C:\\w.first (3 bytes)\r\n"),
              0u)
        << text;
}
