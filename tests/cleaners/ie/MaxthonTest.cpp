// Maxthon's files in its install folder (named by the registry) and in the virtual store, and the
// typed addresses cut from its "Config.ini".
#include "cleaners/browsers/ie/IeFamilyBrowsers.h"

#include "engine/run/Cleaner.h"
#include "framework/Utf8.h"
#include "tests/engine/registry/TestKeys.h"
#include "tests/support/ScratchFolder.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Files the clean must delete from the Data folder under SharedAccount in each of the two places;
// Bookmarks.dat is written beside them as a file that must stay.
const wchar_t* const kRemoved[] = {L"Dynamic.ini", L"Form.dat", L"History.dat", L"LastSession.ini"};

// A Config.ini with CRLF line ends in which the typed-address section sits between two others, so
// the test can see that the cut reaches neither neighbour.
const std::string kTyped =
    "[main]\r\nx=1\r\n[typedurls]\r\nurl1=http://a.example/\r\nurl2=http://b.example/\r\n"
    "[other]\r\ny=2\r\n";
// kTyped with both url lines gone: the header keeps its own CRLF and [other] follows it at once.
const std::string kTypedCut = "[main]\r\nx=1\r\n[typedurls]\r\n[other]\r\ny=2\r\n";

// Only existence is checked for files that are not read back, so any short content will do.
void makeFile(const std::wstring& path, const std::string& content = "trace") {
    writeTestFile(path, content);
}

class Maxthon : public ::testing::Test {
  protected:
    void SetUp() override {
        options_.resetToDefaults();
        wchar_t appData[MAX_PATH] = {}, local[MAX_PATH] = {};
        ASSERT_TRUE(::SHGetSpecialFolderPathW(nullptr, appData, CSIDL_APPDATA, TRUE));
        ASSERT_TRUE(::SHGetSpecialFolderPathW(nullptr, local, CSIDL_LOCAL_APPDATA, TRUE));
        // Stops the test, printing the path found, when the roaming application data folder is not
        // named Roaming.
        ASSERT_NE(std::wstring(appData).find(L"\\Roaming"), std::wstring::npos) << narrow(appData);
        // The virtual store is the real one under the user's local application data, not inside
        // the scratch folder, which is why TearDown removes it.
        virtualStore_ = std::wstring(local) + L"\\VirtualStore\\Program Files\\Maxthon2";
        // The install folder lives in the scratch folder, and the cleaner finds it only through
        // the Folder value written next, as UTF-8 text.
        install_ = scratch_.wide() + L"\\Maxthon2";
        makeValue(HKEY_CURRENT_USER, "Software\\Maxthon2", "Folder", narrow(install_));
    }
    void TearDown() override {
        // The key and the virtual store both lie outside the scratch folder, so each test removes
        // them itself.
        wipeKey(HKEY_CURRENT_USER, L"Software\\Maxthon2", kDefaultView);
        removeTestTree(virtualStore_);
    }

    // Both helpers end in a backslash so that a file name can be appended directly.
    static std::wstring data(const std::wstring& folder) { return folder + L"\\SharedAccount\\Data\\"; }
    static std::wstring config(const std::wstring& folder) { return folder + L"\\SharedAccount\\Config\\"; }

    ScratchFolder scratch_;
    std::wstring install_;
    std::wstring virtualStore_;
    OptionSet options_;
    // Declared after options_, so the option set already exists when the cleaner is built from it.
    Cleaner cleaner_{options_};
};

} // namespace

TEST_F(Maxthon, HistoryFilesAndTypedAddressesGoInTheInstallFolderAndTheVirtualStore) {
    // Both places get every kRemoved file, a Bookmarks.dat, and two Config.ini copies, one in Data
    // and one in Config.
    for (const std::wstring& folder : {install_, virtualStore_}) {
        for (const wchar_t* name : kRemoved)
            makeFile(data(folder) + name);
        makeFile(data(folder) + L"Bookmarks.dat");
        makeFile(data(folder) + L"Config.ini", kTyped);
        makeFile(config(folder) + L"Config.ini", kTyped);
    }

    clearMaxthon(cleaner_);

    for (const std::wstring& folder : {install_, virtualStore_}) {
        for (const wchar_t* name : kRemoved)
            EXPECT_FALSE(pathExists(data(folder) + name)) << narrow(folder + name);
        EXPECT_TRUE(pathExists(data(folder) + L"Bookmarks.dat")) << narrow(folder);
        EXPECT_EQ(readTestFile(data(folder) + L"Config.ini"), kTypedCut) << narrow(folder);
        EXPECT_EQ(readTestFile(config(folder) + L"Config.ini"), kTypedCut) << narrow(folder);
    }
}

TEST_F(Maxthon, WithoutTheFolderValueOnlyTheVirtualStoreIsCleaned) {
    // The key is recreated empty, so there is no Folder value and the install folder cannot be
    // found, which means its History.dat must stay.
    wipeKey(HKEY_CURRENT_USER, L"Software\\Maxthon2", kDefaultView);
    makeKey(HKEY_CURRENT_USER, "Software\\Maxthon2");
    for (const std::wstring& folder : {install_, virtualStore_})
        makeFile(data(folder) + L"History.dat");

    clearMaxthon(cleaner_);

    EXPECT_TRUE(pathExists(data(install_) + L"History.dat"));
    EXPECT_FALSE(pathExists(data(virtualStore_) + L"History.dat"));
}

TEST_F(Maxthon, TypedAddressSectionRule) {
    struct Case {
        const char* what;
        std::string before, after;
    };
    // The expectations fix the cut from one character past the header to one character before the
    // next '[' (or before the file's last character). For "[typedurls]\nurl1=a\nurl2=b\n[other]"
    // this keeps a \n on each side. For kTyped it drops "\nurl1…\r", so one CRLF remains. Nothing
    // is cut when the text after the header does not start with url, when the header is at byte 0,
    // or when its case differs.
    const Case cases[] = {
        {"entries cut, line ends kept", kTyped, kTypedCut},
        {"line feeds only", "[main]\nx=1\n[typedurls]\nurl1=a\nurl2=b\n[other]\n",
         "[main]\nx=1\n[typedurls]\n\n[other]\n"},
        {"last section: all but the file's last character", "[main]\n[typedurls]\nurl1=a\nurl2=b\n",
         "[main]\n[typedurls]\n\n"},
        {"no url text after the header", "[main]\n[typedurls]\nsite=a\n[other]\nz=1\n",
         "[main]\n[typedurls]\nsite=a\n[other]\nz=1\n"},
        {"header at the first byte", "[typedurls]\nurl1=a\n[other]\n", "[typedurls]\nurl1=a\n[other]\n"},
        {"empty section", "[main]\n[typedurls]\n[other]\nurl=x\n", "[main]\n[typedurls]\n[other]\nurl=x\n"},
        {"header case differs", "[main]\n[TypedURLs]\nurl1=a\n[other]\n",
         "[main]\n[TypedURLs]\nurl1=a\n[other]\n"},
    };
    // Each case overwrites the same install Config.ini and runs a full clean; the virtual store
    // holds no Config.ini in this test.
    for (const Case& c : cases) {
        makeFile(data(install_) + L"Config.ini", c.before);
        clearMaxthon(cleaner_);
        EXPECT_EQ(readTestFile(data(install_) + L"Config.ini"), c.after) << c.what;
    }
}

// Maxthon keeps its files locked while it runs: a configuration that cannot be opened ends the
// pass over the folders, and the other folders' files are left for the next clean.
TEST_F(Maxthon, LockedConfigurationEndsThePass) {
    makeFile(data(install_) + L"Config.ini", kTyped);
    makeFile(data(virtualStore_) + L"Config.ini", kTyped);
    makeFile(config(virtualStore_) + L"Config.ini", kTyped);
    // Share mode 0 makes every other open of the install Data Config.ini fail until the handle is
    // closed after the clean.
    const HANDLE lock = ::CreateFileW((data(install_) + L"Config.ini").c_str(), GENERIC_READ, 0, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);

    clearMaxthon(cleaner_);
    ::CloseHandle(lock);

    // Both Data copies stay whole, including the virtual store's one, while the virtual store's
    // Config folder copy is still cut.
    EXPECT_EQ(readTestFile(data(install_) + L"Config.ini"), kTyped);
    EXPECT_EQ(readTestFile(data(virtualStore_) + L"Config.ini"), kTyped);
    EXPECT_EQ(readTestFile(config(virtualStore_) + L"Config.ini"), kTypedCut);
}
