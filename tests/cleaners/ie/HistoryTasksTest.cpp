// The history, passwords, Most Popular Sites and last-session tasks on real keys and folders of
// the prefix.
#include "cleaners/browsers/ie/InternetExplorerHistory.h"
#include "engine/platform/UrlCache.h"
#include "engine/platform/UrlHistory.h"

#include "engine/effects/SystemEffects.h"
#include "engine/run/Cleaner.h"
#include "engine/registry/KeyAccess.h"
#include "framework/Handle.h"
#include "framework/Utf8.h"
#include "options/OptionTable.h"
#include "tests/engine/registry/TestKeys.h"
#include "tests/support/FileTree.h"
#include "tests/support/ScratchFolder.h"

#include <objbase.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

const std::string kIe = "Software\\Microsoft\\Internet Explorer";

std::wstring folderOf(int csidl) {
    wchar_t path[MAX_PATH] = {};
    EXPECT_TRUE(::SHGetSpecialFolderPathW(nullptr, path, csidl, TRUE)) << csidl;
    return path;
}

void makeFile(const std::wstring& path) {
    writeTestFile(path, "trace");
}

class IeTasks : public ::testing::Test {
  protected:
    void SetUp() override { options_.resetToDefaults(); }

    OptionSet options_;
    Cleaner cleaner_{options_};
};

} // namespace

TEST_F(IeTasks, HistoryClearsTypedAddressesFoldersValuesAndTheFamilysStores) {
    makeValue(HKEY_CURRENT_USER, kIe + "\\TypedURLs", "url1", "http://typed.example/");
    makeValue(HKEY_CURRENT_USER, kIe + "\\Main", "Save Directory", "C:\\saved");
    makeValue(HKEY_CURRENT_USER, kIe + "\\Main", "QvKeep", "stays");
    makeValue(HKEY_CURRENT_USER, kIe, "Download Directory", "C:\\downloads");
    const std::wstring history = folderOf(CSIDL_HISTORY);
    makeFile(history + L"\\QvVisited\\page.url");
    makeFile(history + L"\\qv-visit.txt");
    const std::wstring aol = folderOf(CSIDL_LOCAL_APPDATA) + L"\\Aol";
    makeFile(aol + L"\\UserProfiles\\someone\\history.dat");
    const std::string autoComplete = std::string("Software\\Microsoft\\Protected Storage System Provider\\") +
                                     sidToString(getCurrentUserSid()) +
                                     "\\Data\\e161255a-37c3-11d2-bcaa-00c04fd929db";
    makeKey(HKEY_CURRENT_USER, autoComplete + "\\item");
    setOn(options_, *findOption("ie.history"), true);

    clearIeHistory(cleaner_);

    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, kIe + "\\TypedURLs"));
    EXPECT_FALSE(valueExists(HKEY_CURRENT_USER, kIe + "\\Main", "Save Directory"));
    EXPECT_TRUE(valueExists(HKEY_CURRENT_USER, kIe + "\\Main", "QvKeep"));
    EXPECT_FALSE(valueExists(HKEY_CURRENT_USER, kIe, "Download Directory"));
    EXPECT_FALSE(pathExists(history + L"\\QvVisited"));
    EXPECT_FALSE(pathExists(history + L"\\qv-visit.txt"));
    EXPECT_TRUE(pathExists(history));
    EXPECT_FALSE(pathExists(aol + L"\\UserProfiles\\someone"));
    EXPECT_TRUE(pathExists(aol + L"\\UserProfiles"));
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, autoComplete));

    wipeKey(HKEY_CURRENT_USER, L"Software\\Microsoft\\Protected Storage System Provider", kDefaultView);
    removeTestTree(aol);
    RegKey main;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Internet Explorer\\Main", 0, KEY_SET_VALUE,
                        main.put()) == ERROR_SUCCESS)
        ::RegDeleteValueW(main.get(), L"QvKeep");
}

// Where Internet Explorer keeps no URL history, the history task leaves the history object alone:
// starting it set WinINet's containers up, which every later clean then found and removed again.
// Where one is kept (here protected mode's), the object clears it.
TEST_F(IeTasks, HistoryStartsTheHistoryObjectOnlyWhereAUrlHistoryIsKept) {
    const std::wstring history = folderOf(CSIDL_HISTORY);
    auto objectReported = [&] {
        bool reported = false;
        for (const OptionEffects& option : cleaner_.systemEffects().report().options())
            for (const EffectItem& item : option.items)
                reported = reported || item.what.find("URL history") != std::string::npos;
        return reported;
    };
    cleaner_.systemEffects().setRecording(true);
    removeTestTree(history + L"\\History.IE5");
    removeTestTree(history + L"\\Low");
    ASSERT_FALSE(urlHistoryStored());
    cleaner_.perform(CleanStep::IeHistory, nullptr);
    EXPECT_FALSE(objectReported());
    EXPECT_FALSE(pathExists(history + L"\\History.IE5")) << "the clean set a container up";

    makeTestFolders(history + L"\\Low\\History.IE5");
    ASSERT_TRUE(urlHistoryStored());
    cleaner_.forgetLastReport();
    cleaner_.perform(CleanStep::IeHistory, nullptr);
    EXPECT_TRUE(objectReported());
    removeTestTree(history + L"\\Low");
}

TEST_F(IeTasks, PasswordsAndMostPopularSitesRemoveOnlyTheirKeyAndValue) {
    makeValue(HKEY_CURRENT_USER, kIe + "\\IntelliForms\\Storage2", "hash", "secret");
    makeValue(HKEY_CURRENT_USER, kIe + "\\TabbedBrowsing\\NewTabPage", "MFV", "sites");
    makeValue(HKEY_CURRENT_USER, kIe + "\\TabbedBrowsing\\NewTabPage", "QvKeep", "stays");

    clearIePasswords(cleaner_);
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, kIe + "\\IntelliForms"));
    EXPECT_TRUE(valueExists(HKEY_CURRENT_USER, kIe + "\\TabbedBrowsing\\NewTabPage", "MFV"));

    clearIeMostPopularSites(cleaner_);
    EXPECT_FALSE(valueExists(HKEY_CURRENT_USER, kIe + "\\TabbedBrowsing\\NewTabPage", "MFV"));
    EXPECT_TRUE(valueExists(HKEY_CURRENT_USER, kIe + "\\TabbedBrowsing\\NewTabPage", "QvKeep"));

    wipeKey(HKEY_CURRENT_USER, L"Software\\Microsoft\\Internet Explorer\\TabbedBrowsing", kDefaultView);
}

TEST_F(IeTasks, LastSessionRemovesDatFilesOfTheClosedSessionsOnly) {
    const std::wstring recovery = folderOf(CSIDL_LOCAL_APPDATA) + L"\\Microsoft\\Internet Explorer\\Recovery";
    const wchar_t* const names[] = {L"\\tab.dat", L"\\Sub\\frame.dat", L"\\UPPER.DAT", L"\\notes.txt"};
    struct Case {
        const wchar_t* folder;
        bool datFilesGo;
    };
    const Case cases[] = {{L"\\Active", false},
                          {L"\\Last Active", true},
                          {L"\\High\\Active", true},
                          {L"\\High\\Last Active", true}};
    for (const Case& c : cases)
        for (const wchar_t* name : names)
            makeFile(recovery + c.folder + name);

    clearIeLastSession(cleaner_);

    for (const Case& c : cases) {
        EXPECT_EQ(pathExists(recovery + c.folder + L"\\tab.dat"), !c.datFilesGo) << narrow(c.folder);
        EXPECT_EQ(pathExists(recovery + c.folder + L"\\Sub\\frame.dat"), !c.datFilesGo) << narrow(c.folder);
        EXPECT_TRUE(pathExists(recovery + c.folder + L"\\UPPER.DAT")) << narrow(c.folder);
        EXPECT_TRUE(pathExists(recovery + c.folder + L"\\notes.txt")) << narrow(c.folder);
    }
    removeTestTree(recovery);
}

// Whatever COM state the calling thread is in, the history object is reached and the thread is
// left in that state.
TEST(UrlHistory, ObjectIsReachedFromThreadsWithAndWithoutCom) {
    struct Outcome {
        bool created = false;
        HRESULT afterwards = E_FAIL;
    };
    Outcome withoutCom, multithreaded;
    std::thread([&] {
        withoutCom.created = clearUrlHistory();
        // S_OK: the step did not leave COM initialised behind.
        withoutCom.afterwards = ::CoInitialize(nullptr);
        ::CoUninitialize();
    }).join();
    std::thread([&] {
        ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        multithreaded.created = clearUrlHistory();
        // S_FALSE: still initialised, in the same model.
        multithreaded.afterwards = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        ::CoUninitialize();
        ::CoUninitialize();
    }).join();
    EXPECT_TRUE(withoutCom.created);
    EXPECT_EQ(withoutCom.afterwards, S_OK);
    EXPECT_TRUE(multithreaded.created);
    EXPECT_EQ(multithreaded.afterwards, S_FALSE);
}
