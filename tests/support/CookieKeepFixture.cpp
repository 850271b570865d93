#include "tests/support/CookieKeepFixture.h"

#include "engine/preview/PreviewEffects.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

const std::vector<TestCookieHost> kTestCookieHosts = {
    {"example.com", true},      {".example.com", true},
    {"mail.example.com", true}, {".MAIL.Example.COM", true},
    {"www.example.com.", true}, {"online.bank.test", true},
    {"badexample.com", false},  {".example.com.evil.net", false},
    {"tracker.test", false},    {".ads.tracker.test", false},
    {"example.co", false},      {"xbank.test", false},
};

CookieKeepList testKeepList() {
    return CookieKeepList{{"example.com", "bank.test"}};
}

namespace {

std::string numbered(const char* what, std::size_t i) {
    char text[64];
    std::snprintf(text, sizeof text, "%s_%s_%02u", what, kTestCookieHosts[i].kept ? "kept" : "gone",
                  static_cast<unsigned>(i));
    return text;
}

std::vector<EffectItem> itemsOf(const EffectReport& report) {
    std::vector<EffectItem> items;
    for (const OptionEffects& option : report.options())
        items.insert(items.end(), option.items.begin(), option.items.end());
    return items;
}

} // namespace

std::string testCookieName(std::size_t i) {
    return numbered("cookie", i);
}

std::string testCookieValue(std::size_t i) {
    return numbered("value", i);
}

std::vector<std::string> goneCookieTexts() {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < kTestCookieHosts.size(); ++i)
        if (!kTestCookieHosts[i].kept) {
            texts.push_back(testCookieName(i));
            texts.push_back(testCookieValue(i));
        }
    return texts;
}

std::string statementsForTestHosts(const std::string& row) {
    std::string sql;
    for (std::size_t i = 0; i < kTestCookieHosts.size(); ++i) {
        char number[8];
        std::snprintf(number, sizeof number, "%02u", static_cast<unsigned>(i));
        std::string statement = row;
        for (const auto& [mark, text] :
             {std::pair<std::string, std::string>{"$HOST", kTestCookieHosts[i].host},
              {"$NAME", testCookieName(i)},
              {"$VALUE", testCookieValue(i)},
              {"$N", number}})
            for (std::size_t at = statement.find(mark); at != std::string::npos;
                 at = statement.find(mark, at))
                statement.replace(at, mark.size(), text);
        sql += statement;
    }
    return sql;
}

std::string rowsOfTestHosts(const std::wstring& path, const std::string& select,
                            const std::string& hostColumn, bool keptOnly) {
    return querySql(path, select + (keptOnly ? " WHERE " + hostColumn + " IN (" + keptHostsSql() + ")" : "") +
                              " ORDER BY rowid");
}

std::string keptHostsSql() {
    std::string sql;
    for (const TestCookieHost& host : kTestCookieHosts)
        if (host.kept) sql += std::string(sql.empty() ? "" : ",") + "'" + host.host + "'";
    return sql;
}

StepReports previewThenClean(Cleaner& cleaner, CleanStep step) {
    StepReports reports;
    PreviewEffects preview;
    cleaner.setEffects(&preview);
    cleaner.perform(step, nullptr);
    cleaner.setEffects(nullptr);
    reports.preview = preview.report().total();
    reports.previewItems = itemsOf(preview.report());
    cleaner.forgetLastReport();
    cleaner.systemEffects().setRecording(true);
    cleaner.perform(step, nullptr);
    cleaner.systemEffects().setRecording(false);
    reports.clean = cleaner.systemEffects().report().total();
    reports.cleanItems = itemsOf(cleaner.systemEffects().report());
    return reports;
}

std::vector<std::string> hostLines(const std::vector<EffectItem>& items) {
    std::vector<std::string> lines;
    for (const EffectItem& item : items)
        if (item.kind == EffectKind::CookieHost)
            lines.push_back(item.what + " " + std::to_string(item.count) + "/" + std::to_string(item.values) +
                            (item.kept ? " kept" : " goes"));
    std::sort(lines.begin(), lines.end());
    return lines;
}

void expectSameTotals(const StepReports& reports) {
    EXPECT_EQ(reports.preview.files, reports.clean.files);
    EXPECT_EQ(reports.preview.fileBytes, reports.clean.fileBytes);
    EXPECT_EQ(reports.preview.folders, reports.clean.folders);
    EXPECT_EQ(reports.preview.rows, reports.clean.rows);
    EXPECT_EQ(reports.preview.others, reports.clean.others);
    EXPECT_EQ(reports.preview.stayed, reports.clean.stayed);
    EXPECT_EQ(hostLines(reports.previewItems), hostLines(reports.cleanItems));
}
