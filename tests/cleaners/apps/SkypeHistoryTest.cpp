// The Skype tasks on a Skype folder in the prefix's application data: two profiles (one nested
// deeper), each with a main.db of the tables the statements name, old-style log files and a
// config.xml; and a main.db lying in the Skype folder itself, which no task may touch.
#include "engine/run/Cleaner.h"
#include "engine/platform/SpecialFolders.h"
#include "framework/Utf8.h"
#include "tests/engine/stores/StoreTestFiles.h"
#include "tests/support/FileTree.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDatabase.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char kSchema[] =
    "CREATE TABLE CallMembers (id INTEGER PRIMARY KEY, call_name TEXT, identity TEXT, dispname TEXT,"
    " debuginfo TEXT, real_identity TEXT, price_per_minute INTEGER);"
    "CREATE TABLE Calls (id INTEGER PRIMARY KEY, name TEXT);"
    "CREATE TABLE Conversations (id INTEGER PRIMARY KEY, identity TEXT, displayname TEXT, given_displayname "
    "TEXT);"
    "CREATE TABLE Messages (id INTEGER PRIMARY KEY, body_xml TEXT, chatname TEXT, identities TEXT);"
    "CREATE TABLE Transfers (id INTEGER PRIMARY KEY, filename TEXT);"
    "CREATE TABLE Participants (id INTEGER PRIMARY KEY, debuginfo TEXT, identity TEXT);"
    "CREATE TABLE SMSes (id INTEGER PRIMARY KEY, price INTEGER, target_numbers TEXT, body TEXT, "
    "reply_to_number TEXT);"
    "CREATE TABLE ChatMembers (id INTEGER PRIMARY KEY, identity TEXT);"
    "CREATE TABLE Chats (id INTEGER PRIMARY KEY, topic TEXT);"
    "CREATE TABLE Contacts (id INTEGER PRIMARY KEY, skypename TEXT);"
    "INSERT INTO CallMembers VALUES (1, 'secret call', 'bob', 'Bob', 'dbg', 'bob', 5);"
    "INSERT INTO Calls VALUES (1, 'secret call');"
    "INSERT INTO Conversations VALUES (1, 'bob', 'Bob', 'Bobby');"
    "INSERT INTO Messages VALUES (1, 'secret message', 'chat', 'bob');"
    "INSERT INTO Transfers VALUES (1, 'secret.pdf');"
    "INSERT INTO Participants VALUES (1, 'dbg', 'bob');"
    "INSERT INTO SMSes VALUES (1, 7, '+1555', 'secret text', '+1556');"
    "INSERT INTO ChatMembers VALUES (1, 'bob');"
    "INSERT INTO Chats VALUES (1, 'secret topic');"
    "INSERT INTO Contacts VALUES (1, 'bob');";

const char* const kCallTables[] = {"CallMembers", "Calls",        "Conversations", "Messages",
                                   "Transfers",   "Participants", "SMSes"};
const char* const kChatTables[] = {"ChatMembers", "Chats"};

const char kConfig[] = "<?xml version=\"1.0\"?>\n<config><Lib><Call><LastDialedNumbers>+1555 123, +44 20 7946"
                       "</LastDialedNumbers></Call></Lib></config>\n";
const char kConfigCleared[] =
    "<?xml "
    "version=\"1.0\"?>\n<config><Lib><Call><LastDialedNumbers></LastDialedNumbers></Call></Lib></config>\n";

std::string rowCount(const std::wstring& database, const std::string& table) {
    return querySql(database, "SELECT count(*) FROM " + table);
}

class SkypeHistory : public ::testing::Test {
  protected:
    void SetUp() override {
        skype_ = widen(specialFolderPath(CSIDL_APPDATA)) + L"\\Skype";
        ASSERT_NE(L"\\Skype", skype_);
        removeTestTree(skype_);
        makeTree(skype_,
                 {L"alice\\", L"alice\\chatsync\\", L"alice\\chatsync\\ab\\", L"work\\", L"work\\bob\\"});
        for (const std::wstring& profile : profiles()) {
            ASSERT_TRUE(execSql(profile + L"\\main.db", kSchema));
            for (const wchar_t* name :
                 {L"call256.dbb", L"callmember256.dbb", L"chat512.dbb", L"chatmember256.dbb",
                  L"chatmsg256.dbb", L"chat256.dbb", L"user256.dbb"})
                writeTestFile(profile + L"\\" + name, "log");
            writeTestFile(profile + L"\\config.xml", kConfig);
        }
        writeTestFile(skype_ + L"\\alice\\chatsync\\ab\\0001.dat", "chat sync");
        // Skype's own files directly in its folder.
        ASSERT_TRUE(execSql(skype_ + L"\\main.db", kSchema));
        writeTestFile(skype_ + L"\\call256.dbb", "log");
        writeTestFile(skype_ + L"\\config.xml", kConfig);
        topDatabase_ = readTestFile(skype_ + L"\\main.db");
        ASSERT_FALSE(topDatabase_.empty());
    }
    void TearDown() override { removeTestTree(skype_); }

    std::vector<std::wstring> profiles() const { return {skype_ + L"\\alice", skype_ + L"\\work\\bob"}; }

    void expectSkypeFolderItselfUntouched() {
        EXPECT_EQ(topDatabase_, readTestFile(skype_ + L"\\main.db"));
        EXPECT_EQ("log", readTestFile(skype_ + L"\\call256.dbb"));
        EXPECT_EQ(kConfig, readTestFile(skype_ + L"\\config.xml"));
    }

    OptionSet options;
    Cleaner cleaner{options};
    std::wstring skype_;
    std::string topDatabase_;
};

} // namespace

TEST_F(SkypeHistory, CallsGoFromEveryProfileWithTheirFilesAndDialledNumbers) {
    ASSERT_TRUE(cleaner.perform(CleanStep::AppsSkypeCalls, nullptr));

    for (const std::wstring& profile : profiles()) {
        const std::string where = narrow(profile);
        for (const char* table : kCallTables)
            EXPECT_EQ("0", rowCount(profile + L"\\main.db", table)) << where << table;
        for (const char* table : kChatTables)
            EXPECT_EQ("1", rowCount(profile + L"\\main.db", table)) << where << table;
        EXPECT_EQ("1", rowCount(profile + L"\\main.db", "Contacts")) << where;
        EXPECT_FALSE(pathExists(profile + L"\\call256.dbb")) << where;
        EXPECT_FALSE(pathExists(profile + L"\\callmember256.dbb")) << where;
        EXPECT_TRUE(pathExists(profile + L"\\chat512.dbb")) << where;
        EXPECT_TRUE(pathExists(profile + L"\\user256.dbb")) << where;
        EXPECT_EQ(kConfigCleared, readTestFile(profile + L"\\config.xml")) << where;
        // Nothing removed can be read in the kept database's free space either.
        EXPECT_EQ("", readableTexts(profile + L"\\main.db", {"secret call", "secret message", "secret.pdf",
                                                             "secret text", "+1555", "Bobby"}))
            << where;
    }
    expectSkypeFolderItselfUntouched();
}

TEST_F(SkypeHistory, ChatsGoWithTheirSyncFolderAndFiles) {
    ASSERT_TRUE(cleaner.perform(CleanStep::AppsSkypeChats, nullptr));

    for (const std::wstring& profile : profiles()) {
        const std::string where = narrow(profile);
        for (const char* table : kChatTables)
            EXPECT_EQ("0", rowCount(profile + L"\\main.db", table)) << where << table;
        for (const char* table : kCallTables)
            EXPECT_EQ("1", rowCount(profile + L"\\main.db", table)) << where << table;
        for (const wchar_t* name : {L"chat512.dbb", L"chatmember256.dbb", L"chatmsg256.dbb", L"chat256.dbb"})
            EXPECT_FALSE(pathExists(profile + L"\\" + name)) << where << narrow(name);
        EXPECT_TRUE(pathExists(profile + L"\\call256.dbb")) << where;
        EXPECT_EQ(kConfig, readTestFile(profile + L"\\config.xml")) << where;
        EXPECT_EQ("", readableTexts(profile + L"\\main.db", {"secret topic"})) << where;
    }
    EXPECT_EQ(std::vector<std::string>{}, treeOf(skype_ + L"\\alice\\chatsync"));
    expectSkypeFolderItselfUntouched();
}

TEST_F(SkypeHistory, PurgeCompactsEveryProfileDatabase) {
    const std::wstring database = skype_ + L"\\alice\\main.db";
    ASSERT_TRUE(execSql(database,
                        "CREATE TABLE Filler (data BLOB);"
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
                        " INSERT INTO Filler SELECT randomblob(4000) FROM n;"
                        "DELETE FROM Filler;"));
    const std::size_t before = readTestFile(database).size();

    ASSERT_TRUE(cleaner.perform(CleanStep::AppsSkypePurge, nullptr));

    EXPECT_LT(readTestFile(database).size() + 500000, before);
    EXPECT_EQ("1", rowCount(database, "Calls"));
    expectSkypeFolderItselfUntouched();
}

// Config files without numbers to remove are not written at all.
TEST_F(SkypeHistory, ConfigWithoutDialledNumbersIsNotRewritten) {
    const std::wstring alice = skype_ + L"\\alice\\config.xml";
    const std::wstring bob = skype_ + L"\\work\\bob\\config.xml";
    writeTestFile(alice, "<config><Lib><Call></Call></Lib></config>");
    writeTestFile(bob, kConfigCleared);
    ageTestFile(alice);
    ageTestFile(bob);
    const FILETIME aliceTime = lastWriteTime(alice), bobTime = lastWriteTime(bob);

    ASSERT_TRUE(cleaner.perform(CleanStep::AppsSkypeCalls, nullptr));

    const FILETIME aliceAfter = lastWriteTime(alice), bobAfter = lastWriteTime(bob);
    EXPECT_EQ(0, ::CompareFileTime(&aliceTime, &aliceAfter));
    EXPECT_EQ(0, ::CompareFileTime(&bobTime, &bobAfter));
    EXPECT_EQ(kConfigCleared, readTestFile(bob));
}
