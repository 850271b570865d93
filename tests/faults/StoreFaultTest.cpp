// Stores written while the disk fails under them, as SQLite's own tests fail it: each scrub of a
// database runs again and again with its first, second, third... write, sync or truncate failing,
// until it runs through. After every run each database is sound, holds its old rows or its new
// ones, and the clean says so: removed rows only when they went, the database as one item that
// stayed (with its reason) when they did not. The same for a whole file that is rewritten, and for
// what a rewrite cut short leaves for the next clean.
#include "cleaners/browsers/CookieStores.h"
#include "cleaners/browsers/chromium/ChromiumWebDataStatements.h"
#include "cleaners/browsers/mozilla/FirefoxPlacesStatements.h"
#include "engine/preview/PreviewEffects.h"
#include "engine/run/Cleaner.h"
#include "framework/Utf8.h"
#include "tests/cleaners/mozilla/PlacesDatabases.h"
#include "tests/faults/FaultPlan.h"
#include "tests/faults/FaultStores.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDatabase.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// One database store and the scrub the program runs on it.
struct DatabaseCase {
    const char* name;
    // The files of the store: the scrubbed one first, then those attached to it.
    std::vector<std::wstring> files;
    std::function<void()> create;
    std::vector<AttachedStore> attached;
    std::vector<ScrubStatement> statements;
    // What the store holds, a query per file, in the order of `files`.
    std::vector<std::string> content;
};

class StoreFaults : public ::testing::Test {
  protected:
    void SetUp() override {
        options_.resetToDefaults();
        installSqliteFaultLayer();
    }
    void TearDown() override { setFaultPlan({}); }

    // The store's files as they were made, to start every run from.
    void keepOriginals(const DatabaseCase& store) {
        originals_.clear();
        for (const std::wstring& file : store.files)
            originals_.push_back(readTestFile(file));
    }
    void restoreOriginals(const DatabaseCase& store) {
        for (std::size_t i = 0; i < store.files.size(); ++i) {
            for (const wchar_t* companion : {L"-wal", L"-shm", L"-journal"})
                ::DeleteFileW((store.files[i] + companion).c_str());
            writeTestFile(store.files[i], originals_[i]);
        }
    }
    std::vector<std::string> contentOf(const DatabaseCase& store) {
        std::vector<std::string> content;
        for (std::size_t i = 0; i < store.files.size(); ++i)
            content.push_back(rowsOf(store.files[i], store.content[i]));
        return content;
    }

    // The scrub as the clean runs it, under `plan`; its report's staying items by what they are.
    std::map<std::string, std::string> scrub(const DatabaseCase& store, const FaultPlan& plan,
                                             std::uint64_t& rowsRemoved, bool& happened) {
        SystemEffects effects(options_);
        effects.setRecording(true);
        effects.beginStep(CleanStep::FirefoxHistory);
        setFaultPlan(plan);
        effects.scrubSqliteStore(narrow(store.files[0]), store.attached, store.statements);
        happened = faultHappened();
        setFaultPlan({});
        std::map<std::string, std::string> stays;
        rowsRemoved = 0;
        for (const OptionEffects& option : effects.report().options())
            for (const EffectItem& item : option.items) {
                if (item.staying())
                    stays[item.what] = item.stays;
                else if (item.kind == EffectKind::DatabaseRows)
                    rowsRemoved += item.count;
            }
        return stays;
    }

    void failEachStepInTurn(const DatabaseCase& store, FaultAction action, bool persistent) {
        const std::string mode = std::string(store.name) +
                                 (action == FaultAction::diskFull ? ", disk full" : ", write error") +
                                 (persistent ? " that lasts" : " once");
        for (const std::wstring& file : store.files)
            for (const wchar_t* companion : {L"", L"-wal", L"-shm", L"-journal"})
                ::DeleteFileW((file + companion).c_str());
        store.create();
        keepOriginals(store);
        const std::vector<std::string> before = contentOf(store);
        std::uint64_t removedInFull = 0;
        bool happened = true;
        EXPECT_EQ(scrub(store, {}, removedInFull, happened).size(), 0u) << mode;
        const std::vector<std::string> after = contentOf(store);
        ASSERT_NE(before, after) << mode;
        ASSERT_GT(removedInFull, 0u) << mode;
        const std::string reason = action == FaultAction::diskFull ? "disk full" : "read or write error";

        unsigned long at = 1;
        for (bool failed = true; failed; ++at) {
            ASSERT_LT(at, 5000u) << mode << ": still failing";
            restoreOriginals(store);
            std::uint64_t removed = 0;
            const std::map<std::string, std::string> stays =
                scrub(store, {action, at, "sqlite.", persistent}, removed, failed);
            const std::string where = mode + ", failing step " + std::to_string(at);
            bool allNew = true;
            for (std::size_t i = 0; i < store.files.size(); ++i) {
                EXPECT_EQ(integrity(store.files[i]), "ok|") << where;
                const std::string now = rowsOf(store.files[i], store.content[i]);
                EXPECT_TRUE(now == before[i] || now == after[i]) << where << ": " << now;
                allNew = allNew && now == after[i];
            }
            // Rows that may still be there are never told as removed. A failure after the rows
            // went (the file's compaction) leaves them told as removed; a failed commit whose
            // transaction reached the file all the same tells none.
            if (!allNew || removed != removedInFull) {
                EXPECT_EQ(removed, 0u) << where;
            }
            if (allNew && removed == removedInFull && stays.empty()) continue;
            // Whatever failed, the database is one item that stayed, with the reason.
            const auto whole = stays.find(narrow(store.files[0]) + " : (the whole database)");
            ASSERT_NE(whole, stays.end()) << where;
            EXPECT_EQ(whole->second, reason) << where;
            EXPECT_EQ(stays.size(), 1u) << where;
        }
        std::cout << mode << ": failed at each of " << at - 2 << " steps\n";
    }

    ScratchFolder scratch_;
    OptionSet options_;
    std::vector<std::string> originals_;
};

TEST_F(StoreFaults, EachDatabaseScrubFailedAtEachWriteSyncAndTruncateStaysSoundAndIsReportedAsItIs) {
    const std::wstring places = scratch_.wide() + L"\\places.sqlite";
    const std::wstring favicons = scratch_.wide() + L"\\favicons.sqlite";
    const std::wstring cookies = scratch_.wide() + L"\\Cookies";
    const DatabaseCase stores[] = {
        // Write-ahead logging, with a second database attached to the transaction.
        {"places.sqlite",
         {places, favicons},
         [&] { createPlaces(places, PlacesGeneration::Current); },
         {{kFirefoxFaviconsName, narrow(favicons)}},
         firefoxHistoryScrubStatements(),
         {kPlacesContent, kFaviconsContent}},
        // A rollback journal, and rows deleted for a keep list.
        {"Cookies",
         {cookies},
         [&] { createChromiumCookies(cookies, 60); },
         {},
         {deleteRows("cookies", "host_key NOT IN ('example.com', '.example.com')"), compactFile()},
         {kChromiumCookiesContent}},
    };
    for (const DatabaseCase& store : stores) {
        failEachStepInTurn(store, FaultAction::failStep, false);
        failEachStepInTurn(store, FaultAction::diskFull, true);
    }
}

TEST_F(StoreFaults, ADatabaseThatCannotBeReadStaysAsOneItem) {
    const std::wstring webData = scratch_.wide() + L"\\Web Data";
    writeTestFile(webData, std::string(8192, 'x'));
    DatabaseCase store{"Web Data", {webData}, [] {}, {}, kChromiumWebDataStatements, {}};
    std::uint64_t removed = 0;
    bool happened = false;
    const std::map<std::string, std::string> stays = scrub(store, {}, removed, happened);
    ASSERT_EQ(stays.size(), 1u);
    EXPECT_EQ(stays.begin()->first, narrow(webData) + " : (the whole database)");
    EXPECT_EQ(stays.begin()->second, "not a readable database");
    EXPECT_EQ(readTestFile(webData), std::string(8192, 'x'));
}

// A Netscape cookie file of kept and other hosts, rewritten for the keep list.
class CookieFileRewrite : public StoreFaults {
  protected:
    CookieFileRewrite()
        : folder_(scratch_.utf8()), path_(scratch_.wide() + L"\\cookies.txt"),
          old_(netscapeCookieText(40, false)), new_(netscapeCookieText(40, true)) {
        keep_.add("example.com");
    }

    EffectReport clean(bool shred) {
        options_.shredder.shred = shred ? 1 : 0;
        Cleaner cleaner(options_);
        cleaner.systemEffects().setRecording(true);
        cleaner.systemEffects().setUnattended(true);
        cleaner.systemEffects().beginStep(CleanStep::FirefoxCookies);
        clearNetscapeCookieFiles(cleaner, keep_, {folder_});
        return cleaner.systemEffects().report();
    }
    EffectReport preview() {
        Cleaner cleaner(options_);
        PreviewEffects effects;
        cleaner.setEffects(&effects);
        effects.beginStep(CleanStep::FirefoxCookies);
        clearNetscapeCookieFiles(cleaner, keep_, {folder_});
        cleaner.setEffects(nullptr);
        return effects.report();
    }
    std::wstring oldPath() const { return path_ + L".vorn-old"; }
    std::wstring temporaryPath() const { return path_ + L".tmp"; }

    std::string folder_;
    std::wstring path_;
    CookieKeepList keep_;
    std::string old_, new_;
};

std::vector<std::string> itemsOf(const EffectReport& report, bool staying) {
    std::vector<std::string> items;
    for (const OptionEffects& option : report.options())
        for (const EffectItem& item : option.items)
            if (item.kind != EffectKind::CookieHost && item.staying() == staying)
                items.push_back(item.what + (staying ? " stays: " + item.stays : ""));
    return items;
}

TEST_F(CookieFileRewrite, AShortWriteLeavesTheFileAsItWasAndIsReportedAsAFullDisk) {
    writeTestFile(path_, old_);
    setFaultPlan({FaultAction::diskFull, 1, "replace.write", false});
    const EffectReport report = clean(false);
    EXPECT_TRUE(faultHappened());
    setFaultPlan({});
    EXPECT_EQ(readTestFile(path_), old_);
    EXPECT_FALSE(pathExists(temporaryPath()));
    EXPECT_FALSE(pathExists(oldPath()));
    EXPECT_EQ(itemsOf(report, true), std::vector<std::string>{narrow(path_) + " : cookies stays: disk full"});
}

TEST_F(CookieFileRewrite, WhatAnInterruptedRewriteLeftIsListedByThePreviewAndFinishedByTheNextClean) {
    const std::string p = narrow(path_);
    // Each as a rewrite leaves it when it is ended at one of its moments: the new content written
    // under its temporary name; the old content given its second name, the swap not yet made;
    // swapped, the old content not yet destroyed. And, where the file system has no second names,
    // the file moved aside and the new content not yet in its place.
    const struct {
        const char* moment;
        std::function<void()> leave;
        std::vector<std::string> previewed;
    } cases[] = {
        {"written",
         [&] {
             writeTestFile(path_, old_);
             writeTestFile(temporaryPath(), new_.substr(0, 50));
         },
         {p + ".tmp"}},
        {"linked",
         [&] {
             writeTestFile(path_, old_);
             ASSERT_TRUE(::CreateHardLinkW(oldPath().c_str(), path_.c_str(), nullptr));
             writeTestFile(temporaryPath(), new_);
         },
         {p + ".vorn-old", p + ".tmp"}},
        {"swapped",
         [&] {
             writeTestFile(oldPath(), old_);
             writeTestFile(path_, new_);
         },
         {p + ".vorn-old"}},
        {"moved aside",
         [&] {
             writeTestFile(oldPath(), old_);
             writeTestFile(temporaryPath(), new_);
         },
         {p + ".vorn-old", p + ".tmp"}},
    };
    for (const bool shred : {false, true})
        for (const auto& c : cases) {
            const std::string where = std::string(c.moment) + (shred ? ", shredding" : "");
            ::DeleteFileW(path_.c_str());
            c.leave();
            std::vector<std::string> previewed = itemsOf(preview(), false);
            // The file itself is rewritten too, unless it is already the new one.
            std::vector<std::string> expected = c.previewed;
            if (pathExists(path_) && readTestFile(path_) != new_) expected.push_back(p + " : cookies");
            std::sort(previewed.begin(), previewed.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(previewed, expected) << where;

            const EffectReport report = clean(shred);
            EXPECT_EQ(itemsOf(report, true), std::vector<std::string>()) << where;
            EXPECT_EQ(readTestFile(path_), new_) << where;
            EXPECT_FALSE(pathExists(oldPath())) << where;
            EXPECT_FALSE(pathExists(temporaryPath())) << where;
            EXPECT_EQ(treeOf(scratch_.wide()), std::vector<std::string>{"cookies.txt"}) << where;
        }
}

} // namespace
