// What a clean could not change is reported with its reason, whether or not the clean records
// what went: a file another program holds, a database it holds locked, a text store it holds or
// one too large to read whole. What the same step could change goes as usual.
#include "engine/run/Cleaner.h"
#include "engine/effects/SystemEffects.h"
#include "framework/Handle.h"
#include "framework/Utf8.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDatabase.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

SpanRule wholeLineRule(const std::string& line) {
    return [line](const std::string& text) -> std::optional<Span> {
        const std::size_t at = text.find(line);
        if (at == std::string::npos) return std::nullopt;
        return Span{static_cast<std::int64_t>(at), static_cast<std::int64_t>(line.size()), {}};
    };
}

class StayReasons : public ::testing::Test {
  protected:
    void SetUp() override { options_.resetToDefaults(); }

    // Every staying item of the report by what it is: its reason.
    std::map<std::string, std::string> stays() {
        std::map<std::string, std::string> found;
        for (const OptionEffects& option : cleaner_.systemEffects().report().options())
            for (const EffectItem& item : option.items)
                if (item.staying()) found[item.what] = item.stays;
        return found;
    }

    ScratchFolder scratch_;
    OptionSet options_;
    Cleaner cleaner_{options_};
};

} // namespace

TEST_F(StayReasons, EachThingThatStaysIsListedWithItsReasonEvenWithoutRecording) {
    const std::string folder = scratch_.utf8();
    const std::wstring held = scratch_.wide() + L"\\held.dat";
    const std::wstring free = scratch_.wide() + L"\\free.dat";
    writeTestFile(held, "held");
    writeTestFile(free, "free");
    const FileHandle holder(::CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                          nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder.valid());

    const std::wstring locked = scratch_.wide() + L"\\locked.sqlite";
    ASSERT_TRUE(execSql(locked, "CREATE TABLE visits (url TEXT); INSERT INTO visits VALUES ('a secret');"));
    sqlite3* owner = nullptr;
    ASSERT_EQ(sqlite3_open(narrow(locked).c_str(), &owner), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(owner, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    // Held by its program without letting others write.
    const std::wstring prefs = scratch_.wide() + L"\\prefs.js";
    writeTestFile(prefs, "secret line\nkept line\n");
    const FileHandle prefsHolder(
        ::CreateFileW(prefs.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(prefsHolder.valid());

    // Sparse: past the whole-file cap without costing the disk.
    const std::wstring large = scratch_.wide() + L"\\localstore.rdf";
    {
        FileHandle file(::CreateFileW(large.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        ASSERT_TRUE(file.valid());
        LARGE_INTEGER end;
        end.QuadPart = kMaxWholeFileBytes + 1;
        ASSERT_TRUE(::SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) && ::SetEndOfFile(file.get()));
    }

    CleanEffects& effects = cleaner_.effects();
    effects.removeFile(narrow(held));
    effects.removeFile(narrow(free));
    effects.scrubSqliteStore(narrow(locked), {deleteRows("visits", kEveryRow)});
    EXPECT_FALSE(effects.editTextStore(narrow(prefs), wholeLineRule("secret line\n")));
    EXPECT_TRUE(effects.editTextStore(narrow(large), wholeLineRule("secret line\n")));

    sqlite3_exec(owner, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(owner);
    const std::map<std::string, std::string> expected = {
        {narrow(held), "in use"},
        {narrow(locked) + " : (the whole database)", "database locked"},
        {narrow(prefs), "in use"},
        {narrow(large), "too large to read (over 32.0 MB)"},
    };
    EXPECT_EQ(stays(), expected);
    EXPECT_EQ(cleaner_.systemEffects().report().total().stayed, 4u);
    EXPECT_TRUE(pathExists(held));
    EXPECT_FALSE(pathExists(free));
    EXPECT_EQ(querySql(locked, "SELECT url FROM visits"), "a secret");
    EXPECT_EQ(readTestFile(prefs), "secret line\nkept line\n");
}
