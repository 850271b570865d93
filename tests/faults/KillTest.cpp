// The program ended by force in the middle of a clean, as Task Manager's End task ends it: a test
// copy of the program, built with its fault points in, ends itself at a chosen one of them (each
// write, sync and truncate SQLite makes, and each step of a whole-file rewrite). At every such
// moment each store it rewrites must be whole, with its old content or its new, and the program's
// own files untouched; the next clean then runs to the end, finishes what was left and leaves no
// temporary file. The test command tries a few moments of each store; with QV_KILL_SWEEP=every
// (or a number N: every N-th moment) it tries them all.
#include "cleaners/browsers/mozilla/MozillaTextRules.h"
#include "engine/platform/SpecialFolders.h"
#include "framework/Utf8.h"
#include "options/OptionTable.h"
#include "tests/cleaners/mozilla/PlacesDatabases.h"
#include "tests/cleaners/others/WebDataDatabases.h"
#include "tests/faults/FaultPlan.h"
#include "tests/faults/FaultStores.h"
#include "tests/support/CookieFileBuilders.h"
#include "tests/support/FileTree.h"
#include "tests/support/ProgramUnderTest.h"
#include "tests/support/ScratchFolder.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

namespace {

const int kHistoryPlaces = 5000;
const int kCookieRows = 1500;
const int kCookieLines = 4000;

std::wstring folderOf(int csidl) {
    return widen(specialFolderPath(csidl));
}

// One file the clean rewrites: a database (its content read by a query) or a file (its bytes).
struct Store {
    Store(std::wstring path, std::string query = {}) : path(std::move(path)), query(std::move(query)) {}

    std::wstring path;
    std::string query; // empty for a file compared byte for byte
    std::string before;
    std::string after;
    // A file edited in rounds, each a rewrite of its own: what it holds after each but the last.
    std::vector<std::string> between;
};

std::string contentOf(const Store& store) {
    return store.query.empty() ? readTestFile(store.path) : rowsOf(store.path, store.query);
}

// Every name below `root` that a clean must not leave behind.
std::vector<std::string> leftoversIn(const std::wstring& root) {
    std::vector<std::string> found;
    for (const std::string& entry : treeOf(root))
        for (const char* end : {".vorn-old", ".tmp", "-journal", "-wal"})
            if (entry.size() > std::strlen(end) &&
                entry.compare(entry.size() - std::strlen(end), std::string::npos, end) == 0)
                found.push_back(entry);
    return found;
}

std::vector<TestCookie> safariCookies(bool keptOnly) {
    std::vector<TestCookie> cookies;
    for (int i = 0; i < 600; ++i)
        if (!keptOnly || i % 3 == 0)
            cookies.push_back({i % 3 == 0 ? ".example.com" : "tracker" + std::to_string(i) + ".test",
                               "c" + std::to_string(i), "value-" + std::to_string(i)});
    return cookies;
}

// Preferences with the folders of the last downloads among many other lines.
std::string prefsText() {
    std::string text = "// Mozilla User Preferences\r\n\r\n";
    for (int i = 0; i < 3000; ++i) {
        if (i == 1000)
            text += "user_pref(\"browser.download.dir\", \"C:\\\\Users\\\\me\\\\Secret plans\");\r\n";
        if (i == 2000) text += "user_pref(\"browser.download.lastDir\", \"C:\\\\Users\\\\me\\\\Leaks\");\r\n";
        if (i == 2999) text += "user_pref(\"browser.open.dir\", \"D:\\\\Private\");\r\n";
        text += "user_pref(\"app.setting" + std::to_string(i) + "\", " + std::to_string(i) + ");\r\n";
    }
    return text;
}

// How many rows each table of stored secrets of a "Web Data" holds.
std::string secretRowCounts() {
    std::string query;
    for (const std::string& table : webDataSecretTables(WebDataLayout::Current))
        query +=
            (query.empty() ? "SELECT " : "||','||") + std::string("(SELECT count(*) FROM ") + table + ")";
    return query;
}

class KilledClean : public ::testing::Test {
  protected:
    KilledClean() {
        const std::wstring roaming = folderOf(CSIDL_APPDATA), local = folderOf(CSIDL_LOCAL_APPDATA);
        firefox_ = roaming + L"\\Mozilla\\Firefox";
        safari_ = roaming + L"\\Apple Computer";
        chrome_ = local + L"\\Google";
        const std::wstring profile = firefox_ + L"\\Profiles\\k1l2m3n4.default-release";
        const std::wstring chromeProfile = chrome_ + L"\\Chrome\\User Data\\Default";
        stores_ = {
            {profile + L"\\places.sqlite", kPlacesContent},
            {profile + L"\\favicons.sqlite", kFaviconsContent},
            {profile + L"\\cookies.sqlite", kFirefoxCookiesContent},
            {profile + L"\\cookies.txt"},
            {chromeProfile + L"\\Network\\Cookies", kChromiumCookiesContent},
            {chromeProfile + L"\\Web Data", secretRowCounts()},
            {safari_ + L"\\Safari\\Cookies\\Cookies.binarycookies"},
            {profile + L"\\prefs.js"},
        };
    }
    ~KilledClean() override {
        for (const std::wstring& root : {firefox_, safari_, chrome_})
            removeTestTree(root);
        ::SetEnvironmentVariableW(L"QV_FAULT_PLAN", nullptr);
        ::SetEnvironmentVariableW(L"QV_FAULT_LOG", nullptr);
    }

    void SetUp() override {
        for (const std::wstring& root : {firefox_, safari_, chrome_})
            removeTestTree(root);
        writeTestFile(
            firefox_ + L"\\profiles.ini",
            "[Profile0]\r\nName=default-release\r\nIsRelative=1\r\n"
            "Path=Profiles/k1l2m3n4.default-release\r\nDefault=1\r\n\r\n[General]\r\nVersion=2\r\n");
        createPlaces(stores_[0].path, PlacesGeneration::Current);
        addHistory(stores_[0].path, kHistoryPlaces);
        makeTestFolders(stores_[2].path.substr(0, stores_[2].path.rfind(L'\\')));
        createFirefoxCookies(stores_[2].path, kCookieRows);
        writeTestFile(stores_[3].path, netscapeCookieText(kCookieLines, false));
        makeTestFolders(stores_[4].path.substr(0, stores_[4].path.rfind(L'\\')));
        createChromiumCookies(stores_[4].path, kCookieRows);
        createWebData(stores_[5].path, WebDataLayout::Current);
        writeTestFile(stores_[6].path, safariBinaryCookies({safariCookies(false)}));
        writeTestFile(stores_[7].path, prefsText());
        for (Store& store : stores_) {
            originals_[store.path] = readTestFile(store.path);
            store.before = contentOf(store);
        }
        // Each download folder's key is cut from the preferences in a round of its own.
        std::string prefs = stores_[7].before;
        for (const std::string& key : downloadFolderKeys()) {
            prefs = *applySpan(prefs, *downloadFolderRule(key)(prefs));
            stores_[7].between.push_back(prefs);
        }
        stores_[7].between.pop_back();
        // A second name of a file kept elsewhere where a rewrite puts its new content first.
        writeTestFile(precious_.wide() + L"\\letter.doc", "the user's letter");
        ASSERT_TRUE(::CreateHardLinkW((stores_[3].path + L".tmp").c_str(),
                                      (precious_.wide() + L"\\letter.doc").c_str(), nullptr));

        options_.resetToDefaults();
        for (const char* key :
             {"firefox.history", "firefox.cookies", "chrome.cookies", "chrome.passwords", "safari.cookies"})
            setOn(options_, *findOption(key), true);
        options_.general.confirmAfterClear = 0;
        writeTestFile(program_.folder() + L"\\cookies-to-keep.txt", "example.com\r\n");
    }

    void restore() {
        for (const Store& store : stores_) {
            for (const wchar_t* companion : {L"-wal", L"-shm", L"-journal", L".vorn-old", L".tmp"})
                ::DeleteFileW((store.path + companion).c_str());
            writeTestFile(store.path, originals_.at(store.path));
        }
    }

    CommandRun clean(const std::string& plan, const std::wstring& log = {}) {
        ::SetEnvironmentVariableW(L"QV_FAULT_PLAN", plan.empty() ? nullptr : widen(plan).c_str());
        ::SetEnvironmentVariableW(L"QV_FAULT_LOG", log.empty() ? nullptr : log.c_str());
        return program_.runCommand(L"/clean");
    }

    // Every counted moment of a whole clean, by the point's name and the file it concerns.
    std::vector<std::string> momentsOfAFullClean() {
        const std::wstring log = scratch_.wide() + L"\\moments.log";
        ::DeleteFileW(log.c_str());
        const CommandRun run = clean("end:4000000000", log);
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, 0u) << run.output;
        std::vector<std::string> moments;
        std::istringstream lines(readTestFile(log));
        for (std::string line; std::getline(lines, line);)
            moments.push_back(line);
        return moments;
    }

    // The moments the test tries. Deleting: the first and last of each database's, and the first
    // rewrite of each file once its old content has a second name and once it has been swapped.
    // Shredding: each file's first rewrite once swapped (its old content set aside, not yet
    // shredded). With a sweep asked for, every moment (or every N-th) besides.
    static std::vector<unsigned long> momentsToTry(const std::vector<std::string>& moments, bool shred) {
        std::set<unsigned long> chosen;
        std::map<std::string, std::vector<unsigned long>> byDatabase;
        std::set<std::string> rewritesSeen;
        for (unsigned long i = 0; i < moments.size(); ++i) {
            const std::string& moment = moments[i];
            const std::string point = moment.substr(0, moment.find(' '));
            std::string file = moment.substr(moment.find(' ') + 1);
            if (point.compare(0, 7, "sqlite.") == 0) {
                for (const char* companion : {"-wal", "-journal"}) {
                    const std::size_t at = file.rfind(companion);
                    if (at != std::string::npos && at + std::strlen(companion) == file.size())
                        file.resize(at);
                }
                byDatabase[file].push_back(i + 1);
            } else if ((point == "replace.swapped" || (!shred && point == "replace.linked")) &&
                       rewritesSeen.insert(point + file).second) {
                chosen.insert(i + 1);
            }
        }
        if (!shred)
            for (const auto& database : byDatabase)
                chosen.insert({database.second.front(), database.second.back()});
        const char* sweep = std::getenv("QV_KILL_SWEEP");
        if (sweep && *sweep) {
            const unsigned long every =
                std::string(sweep) == "every" ? 1 : std::max(1ul, std::strtoul(sweep, nullptr, 10));
            for (unsigned long i = 1; i <= moments.size(); i += every)
                chosen.insert(i);
        }
        return std::vector<unsigned long>(chosen.begin(), chosen.end());
    }

    void expectWholeAfterAnEndAt(unsigned long moment, const std::string& where) {
        for (const Store& store : stores_) {
            const std::string name = where + ", " + narrow(store.path.substr(store.path.rfind(L'\\') + 1));
            if (!store.query.empty()) {
                EXPECT_EQ(integrity(store.path), "ok|") << name;
            }
            const std::string now = contentOf(store);
            const bool between =
                std::find(store.between.begin(), store.between.end(), now) != store.between.end();
            EXPECT_TRUE(now == store.before || now == store.after || between)
                << name << ": neither its old nor its new content (" << now.size() << " bytes)";
        }
        EXPECT_EQ(readTestFile(program_.settingsPath()), settings_) << where;
        EXPECT_EQ(readTestFile(precious_.wide() + L"\\letter.doc"), "the user's letter") << where;
        (void)moment;
    }

    void expectCleanedAndNothingLeft(const std::string& where) {
        for (const Store& store : stores_)
            EXPECT_EQ(contentOf(store), store.after) << where << ", " << narrow(store.path);
        for (const std::wstring& root : {firefox_, safari_, chrome_})
            EXPECT_EQ(leftoversIn(root), std::vector<std::string>()) << where;
    }

    void endAtEachChosenMoment(bool shred) {
        options_.shredder.shred = shred ? 1 : 0;
        program_.writeSettings(options_);
        settings_ = readTestFile(program_.settingsPath());
        // The clean in full, for the new content of each store and its moments.
        const std::vector<std::string> moments = momentsOfAFullClean();
        for (Store& store : stores_)
            store.after = contentOf(store);
        for (const Store& store : stores_)
            ASSERT_NE(store.before, store.after) << narrow(store.path);
        ASSERT_GT(moments.size(), 10u);
        const std::vector<unsigned long> chosen = momentsToTry(moments, shred);
        std::map<std::string, int> tried;
        for (const unsigned long moment : chosen) {
            const std::string where = std::string(shred ? "shredding, " : "") + "ended at moment " +
                                      std::to_string(moment) + " of " + std::to_string(moments.size()) +
                                      " (" + moments[moment - 1] + ")";
            restore();
            const CommandRun ended = clean("end:" + std::to_string(moment));
            ASSERT_TRUE(ended.ended) << where;
            ASSERT_EQ(ended.exitCode, kEndedAtFaultPoint) << where;
            expectWholeAfterAnEndAt(moment, where);
            const CommandRun next = clean("");
            EXPECT_EQ(next.exitCode, 0u) << where << "\n" << next.output;
            expectCleanedAndNothingLeft(where + ", then cleaned again");
            const std::string& what = moments[moment - 1];
            const std::string point = what.substr(0, what.find(' '));
            ++tried[what.substr(what.find_last_of("\\/") + 1) + " " + point];
        }
        std::cout << (shred ? "shredding: " : "deleting: ") << chosen.size() << " moments tried of "
                  << moments.size() << ":";
        for (const auto& kind : tried)
            std::cout << "\n  " << kind.first << ": " << kind.second;
        std::cout << "\n";
    }

    ScratchFolder scratch_;
    ScratchFolder precious_;
    ProgramUnderTest program_{widen(QV_FAULTS_PROGRAM)};
    OptionSet options_;
    std::wstring firefox_, safari_, chrome_;
    std::vector<Store> stores_;
    std::map<std::wstring, std::string> originals_;
    std::string settings_;
};

} // namespace

TEST_F(KilledClean, EndedAtAnyMomentEveryStoreIsOldOrNewAndTheNextCleanFinishesIt) {
    endAtEachChosenMoment(false);
}

TEST_F(KilledClean, WithShreddingTooTheSetAsideContentIsFinishedByTheNextClean) {
    endAtEachChosenMoment(true);
}
