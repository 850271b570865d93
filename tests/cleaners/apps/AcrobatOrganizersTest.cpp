// The Acrobat organizer tasks on the Acrobat folder that the prefix's roaming application data
// leads to (LocalLow\Adobe\Acrobat), with organizer databases of the real table shape at two
// depths, and files that only look like them.
#include "engine/run/Cleaner.h"
#include "engine/platform/SpecialFolders.h"
#include "framework/Utf8.h"
#include "tests/support/FileTree.h"
#include "tests/support/RedirectedShellFolder.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDatabase.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Files with a column per collection a file may belong to; two files, one outside every collection
// and one in collection 5; one collection in use and one given up.
std::string organizerSchema() {
    std::string columns;
    for (int n = 1; n <= 128; ++n)
        columns += ", favorite_id_" + std::to_string(n) + " INTEGER";
    return "CREATE TABLE Files (file_path TEXT" + columns +
           ");"
           "CREATE TABLE Favorites (favorite_id INTEGER PRIMARY KEY, favorite_inUse INTEGER, favorite_name "
           "TEXT);"
           "INSERT INTO Files (file_path) VALUES ('C:\\secret\\history.pdf');"
           "INSERT INTO Files (file_path, favorite_id_5) VALUES ('C:\\kept\\collected.pdf', 5);"
           "INSERT INTO Favorites VALUES (5, 1, 'Secret collection');"
           "INSERT INTO Favorites VALUES (6, 0, 'Given up');";
}

const char kNotADatabase[] = "Organizer notes, not a database";

std::string filesOf(const std::wstring& database) {
    return querySql(database, "SELECT file_path FROM Files ORDER BY file_path");
}
std::string favoritesOf(const std::wstring& database) {
    return querySql(database,
                    "SELECT favorite_inUse || ':' || favorite_name FROM Favorites ORDER BY favorite_id");
}

const std::string kBothFiles = "C:\\kept\\collected.pdf|C:\\secret\\history.pdf";
const std::string kBothFavorites = "1:Secret collection|0:Given up";

std::vector<std::wstring> operator+(std::vector<std::wstring> a, const std::vector<std::wstring>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class AcrobatOrganizers : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::wstring appData = widen(specialFolderPath(CSIDL_APPDATA));
        ASSERT_EQ(L"\\Roaming", appData.substr(appData.rfind(L'\\')));
        adobe_ = appData.substr(0, appData.rfind(L'\\')) + L"\\LocalLow\\Adobe";
        acrobat_ = adobe_ + L"\\Acrobat";
        removeTestTree(adobe_);
        makeTree(adobe_, {L"beside.txt", L"Acrobat\\", L"Acrobat\\9.0\\", L"Acrobat\\10.0\\"});
        for (const std::wstring& database : scrubbed() + kept())
            ASSERT_TRUE(execSql(database, organizerSchema())) << narrow(database);
        writeTestFile(acrobat_ + L"\\10.0\\Organizer", kNotADatabase);
    }
    void TearDown() override { removeTestTree(adobe_); }

    std::vector<std::wstring> scrubbed() const {
        return {acrobat_ + L"\\Organizer.db", acrobat_ + L"\\9.0\\OrganizerBackup"};
    }
    // Same tables, other names: "organizer.db" in lower case, and a name that only contains it.
    std::vector<std::wstring> kept() const {
        return {acrobat_ + L"\\10.0\\organizer.db", acrobat_ + L"\\MyOrganizer.db"};
    }

    void expectOthersUntouched() {
        for (const std::wstring& database : kept()) {
            EXPECT_EQ(kBothFiles, filesOf(database)) << narrow(database);
            EXPECT_EQ(kBothFavorites, favoritesOf(database)) << narrow(database);
        }
        EXPECT_EQ(kNotADatabase, readTestFile(acrobat_ + L"\\10.0\\Organizer"));
    }

    OptionSet options;
    Cleaner cleaner{options};
    std::wstring adobe_, acrobat_;
};

} // namespace

TEST_F(AcrobatOrganizers, HistoryRemovesTheFilesOutsideEveryCollection) {
    ASSERT_TRUE(cleaner.perform(CleanStep::AppsAcrobatHistory, nullptr));
    for (const std::wstring& database : scrubbed()) {
        EXPECT_EQ("C:\\kept\\collected.pdf", filesOf(database)) << narrow(database);
        EXPECT_EQ(kBothFavorites, favoritesOf(database)) << narrow(database);
        EXPECT_EQ("", readableTexts(database, {"C:\\secret\\history.pdf"})) << narrow(database);
    }
    expectOthersUntouched();
}

TEST_F(AcrobatOrganizers, CollectionsRemoveCollectedFilesAndBlankTheCollectionsInUse) {
    ASSERT_TRUE(cleaner.perform(CleanStep::AppsAcrobatCollections, nullptr));
    for (const std::wstring& database : scrubbed()) {
        EXPECT_EQ("C:\\secret\\history.pdf", filesOf(database)) << narrow(database);
        EXPECT_EQ("0:" + std::string(32, ' ') + "|0:Given up", favoritesOf(database)) << narrow(database);
        // The collection's old name, moved out of its row by the longer blank, is overwritten too.
        EXPECT_EQ("", readableTexts(database, {"C:\\kept\\collected.pdf", "Secret collection"}))
            << narrow(database);
    }
    expectOthersUntouched();
}

TEST_F(AcrobatOrganizers, BothTogetherEmptyTheAcrobatFolderAndNothingBesideIt) {
    ASSERT_TRUE(cleaner.perform(CleanStep::AppsAcrobatHistoryAndCollections, nullptr));
    EXPECT_EQ((std::vector<std::string>{"Acrobat\\", "beside.txt"}), treeOf(adobe_));
}

// Where the application data has no "Roaming" in its path, the derived folder would be the
// application data itself: all three tasks leave everything alone.
TEST_F(AcrobatOrganizers, NothingHappensWhereApplicationDataIsNotRoaming) {
    ScratchFolder scratch;
    const std::wstring appData = scratch.wide() + L"\\Application Data";
    makeTree(appData, {L"settings.ini", L"Adobe\\", L"Adobe\\Organizer.db"});
    ASSERT_TRUE(execSql(appData + L"\\Organizer.db", organizerSchema()));
    const std::vector<std::string> before = treeOf(appData);
    RedirectedShellFolder redirected(L"AppData", appData);
    ASSERT_EQ(narrow(appData), specialFolderPath(CSIDL_APPDATA));

    for (CleanStep step : {CleanStep::AppsAcrobatHistory, CleanStep::AppsAcrobatCollections,
                           CleanStep::AppsAcrobatHistoryAndCollections})
        ASSERT_TRUE(cleaner.perform(step, nullptr)) << cleanStepName(step);

    EXPECT_EQ(before, treeOf(appData));
    EXPECT_EQ(kBothFiles, filesOf(appData + L"\\Organizer.db"));
    for (const std::wstring& database : scrubbed())
        EXPECT_EQ(kBothFiles, filesOf(database)) << narrow(database);
    expectOthersUntouched();
}
