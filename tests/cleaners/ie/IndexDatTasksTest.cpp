// The index.dat tasks on their special folders, each redirected to a scratch folder so that the
// prefix's own WinINet containers are never touched.
#include "cleaners/browsers/ie/IeContainerFiles.h"

#include "engine/platform/UrlCache.h"
#include "framework/Handle.h"
#include "framework/Utf8.h"
#include "tests/support/RedirectedShellFolder.h"
#include "tests/support/ScratchFolder.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void makeFile(const std::wstring& path, const std::string& content = std::string(64, 'x')) {
    writeTestFile(path, content);
}

class IndexDatTasks : public ::testing::Test {
  protected:
    void SetUp() override {
        // WinINet settles its containers' folders when first used: before any redirection.
        forEachUrlCacheEntry([](const UrlCacheEntry&) {});
        options_.resetToDefaults();
    }

    ScratchFolder scratch_;
    OptionSet options_;
    Cleaner cleaner_{options_};
};

} // namespace

TEST_F(IndexDatTasks, HistoryCacheAndCookiesFilesAreClearedInTheFolderAndEveryFolderBelow) {
    struct Case {
        const wchar_t* shellFolder;
        void (*task)(Cleaner&);
    };
    const Case cases[] = {{L"History", clearIeHistoryIndexDat},
                          {L"Cache", clearIeCacheIndexDat},
                          {L"Cookies", clearIeCookiesIndexDat}};
    const std::string content = std::string(32, 'h') + std::string(100, 'd');
    const std::string cleared = std::string(32, 'h') + std::string(100, '\0');
    for (const Case& c : cases) {
        const std::wstring folder = scratch_.wide() + L"\\" + c.shellFolder;
        const std::wstring files[] = {folder + L"\\index.dat", folder + L"\\Content\\Deeper\\index.dat"};
        std::vector<FileHandle> inUse;
        for (const std::wstring& file : files) {
            makeFile(file, content);
            inUse.emplace_back(::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                             nullptr, OPEN_EXISTING, 0, nullptr));
        }
        makeFile(folder + L"\\Content\\other.dat", content);
        const RedirectedShellFolder redirected(c.shellFolder, folder);

        c.task(cleaner_);

        for (const std::wstring& file : files)
            EXPECT_EQ(readTestFile(file), cleared) << narrow(file);
        EXPECT_EQ(readTestFile(folder + L"\\Content\\other.dat"), content) << narrow(c.shellFolder);
    }
}

TEST_F(IndexDatTasks, DownloadListFilesGoBelowTheDownloadHistoryFolder) {
    const std::wstring appData = scratch_.wide() + L"\\Roaming";
    const std::wstring downloads = appData + L"\\Microsoft\\Windows\\IEDownloadHistory";
    makeFile(downloads + L"\\index.dat");
    makeFile(downloads + L"\\1\\2\\index.dat");
    makeFile(downloads + L"\\keep.txt");
    makeFile(appData + L"\\Microsoft\\Windows\\index.dat");
    const RedirectedShellFolder redirected(L"AppData", appData);

    clearIeDownloads(cleaner_);

    EXPECT_FALSE(pathExists(downloads + L"\\index.dat"));
    EXPECT_FALSE(pathExists(downloads + L"\\1\\2\\index.dat"));
    EXPECT_TRUE(pathExists(downloads + L"\\1\\2"));
    EXPECT_TRUE(pathExists(downloads + L"\\keep.txt"));
    EXPECT_TRUE(pathExists(appData + L"\\Microsoft\\Windows\\index.dat"));
}

// Without "Roaming" in the application-data path there is no DOM-storage folder beside it: the
// application-data folder itself is never swept for index.dat files.
TEST_F(IndexDatTasks, ExtraIndexDatFilesGoByTheirOptions) {
    struct Case {
        const char* what;
        const wchar_t* appDataName;
        bool compat, privacIE;
        bool compatGoes, privacIEGoes, domStoreGoes;
    };
    const Case cases[] = {
        {"compatibility cache only", L"Roaming", true, false, true, false, false},
        {"PrivacIE only", L"Roaming", false, true, false, true, true},
        {"both", L"Roaming", true, true, true, true, true},
        {"both, application data without Roaming", L"AppData", true, true, true, true, false},
    };
    for (const Case& c : cases) {
        ScratchFolder root;
        const std::wstring appData = root.wide() + L"\\" + c.appDataName;
        const std::wstring windows = appData + L"\\Microsoft\\Windows";
        const std::vector<std::wstring> compat = {windows + L"\\IECompatCache\\index.dat",
                                                  windows + L"\\IECompatCache\\Low\\index.dat"};
        const std::vector<std::wstring> privacIE = {windows + L"\\PrivacIE\\index.dat",
                                                    windows + L"\\PrivacIE\\Low\\index.dat"};
        const std::wstring domStore = root.wide() + L"\\LocalLow\\Microsoft\\Internet Explorer\\DOMStore";
        const std::vector<std::wstring> dom = {domStore + L"\\index.dat", domStore + L"\\site\\index.dat"};
        const std::vector<std::wstring> others = {appData + L"\\index.dat", appData + L"\\Other\\index.dat",
                                                  windows + L"\\index.dat"};
        for (const auto* group : {&compat, &privacIE, &dom, &others})
            for (const std::wstring& file : *group)
                makeFile(file);
        const RedirectedShellFolder redirected(L"AppData", appData);
        options_.ie.compatCacheIndexDat = c.compat;
        options_.ie.privacIEIndexDat = c.privacIE;

        deleteIeExtraIndexDatFiles(cleaner_);

        for (const std::wstring& file : compat)
            EXPECT_EQ(pathExists(file), !c.compatGoes) << c.what;
        for (const std::wstring& file : privacIE)
            EXPECT_EQ(pathExists(file), !c.privacIEGoes) << c.what;
        for (const std::wstring& file : dom)
            EXPECT_EQ(pathExists(file), !c.domStoreGoes) << c.what;
        for (const std::wstring& file : others)
            EXPECT_TRUE(pathExists(file)) << c.what << " " << narrow(file);
    }
}
