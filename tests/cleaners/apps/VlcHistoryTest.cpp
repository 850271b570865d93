// VLC's recent media in its interface settings file, taken out through the whole-file replace:
// every other byte stays; the file stays whole while VLC (the stand-in program under VLC's
// executable name) runs, and when it is no ini file or has a second name.
#include "engine/preview/PreviewEffects.h"
#include "tests/cleaners/apps/SettingsFileFixture.h"
#include "tests/support/ScratchFolder.h"

#include <string>
#include <vector>

namespace {

const std::string kIni =
    "[General]\r\n"
    "filedialog-path=@Variant(\\0\\0\\0\\x11\\0\\0\\0\\x1e\\x66ile:///C:/Users/ann/Videos)\r\n"
    "IsFirstRun=0\r\n"
    "\r\n"
    "[RecentsMRL]\r\n"
    "list=file:///C:/Users/ann/Videos/holiday.mp4, https://example.com/live\r\n"
    "times=0, 0\r\n"
    "\r\n"
    "[OpenDialog]\r\n"
    "netMRL=https://example.com/live\r\n"
    "\r\n"
    "[MainWindow]\r\n"
    "geometry=@ByteArray(\\x1\\xd9\\xd0\\xcb\\0\\x3)\r\n";
const std::string kCleaned = "[General]\r\n"
                             "IsFirstRun=0\r\n"
                             "\r\n"
                             "[OpenDialog]\r\n"
                             "\r\n"
                             "[MainWindow]\r\n"
                             "geometry=@ByteArray(\\x1\\xd9\\xd0\\xcb\\0\\x3)\r\n";

class VlcHistory : public SettingsFileFixture {
  protected:
    VlcHistory() : SettingsFileFixture(L"vlc") {}
    void SetUp() override {
        SettingsFileFixture::SetUp();
        ini_ = folder_ + L"\\vlc-qt-interface.ini";
        // What stays beside it: VLC's main settings and its media library.
        writeTestFile(folder_ + L"\\vlcrc", "[qt]\nqt-recentplay=1\n");
        writeTestFile(folder_ + L"\\ml.xspf", "<playlist/>");
    }
    void expectNeighboursKept() {
        EXPECT_EQ("[qt]\nqt-recentplay=1\n", readTestFile(folder_ + L"\\vlcrc"));
        EXPECT_EQ("<playlist/>", readTestFile(folder_ + L"\\ml.xspf"));
    }

    std::wstring ini_;
};

} // namespace

TEST_F(VlcHistory, TheRecentEntriesGoAndEveryOtherByteStays) {
    writeTestFile(ini_, kIni);
    cleaner.systemEffects().setRecording(true);
    ASSERT_TRUE(cleaner.perform(CleanStep::AppsVlc, nullptr));
    EXPECT_EQ(kCleaned, readTestFile(ini_));
    EXPECT_EQ(std::vector<std::string>{}, stayReasons());
    EXPECT_EQ(5u, cleaner.systemEffects().report().total().rows);
    // Nothing of the rewrite is left beside it.
    EXPECT_EQ((std::vector<std::string>{"ml.xspf", "vlc-qt-interface.ini", "vlcrc"}), treeOf(folder_));
    expectNeighboursKept();

    // A second clean finds nothing and writes nothing.
    ASSERT_TRUE(cleaner.perform(CleanStep::AppsVlc, nullptr));
    EXPECT_EQ(kCleaned, readTestFile(ini_));
}

// The preview names what would go and changes nothing.
TEST_F(VlcHistory, ThePreviewListsTheEntriesAndChangesNothing) {
    writeTestFile(ini_, kIni);
    PreviewEffects preview;
    cleaner.setEffects(&preview);
    ASSERT_TRUE(cleaner.perform(CleanStep::AppsVlc, nullptr));
    cleaner.setEffects(nullptr);
    EXPECT_EQ(kIni, readTestFile(ini_));
    EXPECT_EQ(5u, preview.report().total().rows);
}

// VLC writes the file back from memory when it exits: while it runs, the file stays as it is and
// the report says why; once it is gone the entries go.
TEST_F(VlcHistory, WhileVlcRunsTheFileStaysAndTheReportSaysWhy) {
    writeTestFile(ini_, kIni);
    HWND vlc = apps.start("vlc.exe", "VLC media player", "--hidden");
    ASSERT_TRUE(vlc);
    ASSERT_TRUE(cleaner.perform(CleanStep::AppsVlc, nullptr));
    EXPECT_EQ(kIni, readTestFile(ini_));
    EXPECT_EQ(std::vector<std::string>{narrow(ini_) + ": in use: VLC is running"}, stayReasons());

    PreviewEffects preview;
    cleaner.setEffects(&preview);
    ASSERT_TRUE(cleaner.perform(CleanStep::AppsVlc, nullptr));
    cleaner.setEffects(nullptr);
    EXPECT_EQ(1u, preview.report().total().stayed);
    EXPECT_EQ(0u, preview.report().total().rows);

    apps.endAll();
    cleaner.systemEffects().report().clear();
    ASSERT_TRUE(cleaner.perform(CleanStep::AppsVlc, nullptr));
    EXPECT_EQ(kCleaned, readTestFile(ini_));
    EXPECT_EQ(std::vector<std::string>{}, stayReasons());
}

// What cannot be read as an ini file, or is a second name of another file, is never written.
TEST_F(VlcHistory, AFileItCannotReadOrWithASecondNameStaysWhole) {
    const std::string broken = "[RecentsMRL]\r\nlist=file:///C:/secret.mp4\r\nthis is no ini line\r\n";
    writeTestFile(ini_, broken);
    ASSERT_TRUE(cleaner.perform(CleanStep::AppsVlc, nullptr));
    EXPECT_EQ(broken, readTestFile(ini_));
    EXPECT_EQ(std::vector<std::string>{narrow(ini_) + ": left whole: not a file this program can read"},
              stayReasons());

    cleaner.systemEffects().report().clear();
    makeTestFolders(folder_ + L"\\kept");
    const std::wstring precious = folder_ + L"\\kept\\precious.ini";
    writeTestFile(precious, kIni);
    ASSERT_TRUE(::DeleteFileW(ini_.c_str()));
    ASSERT_TRUE(::CreateHardLinkW(ini_.c_str(), precious.c_str(), nullptr));
    ASSERT_TRUE(cleaner.perform(CleanStep::AppsVlc, nullptr));
    EXPECT_EQ(kIni, readTestFile(precious));
    EXPECT_EQ(kIni, readTestFile(ini_));
    EXPECT_EQ(std::vector<std::string>{narrow(ini_) + ": left whole: the file has a second name"},
              stayReasons());
    ASSERT_TRUE(::DeleteFileW(ini_.c_str()));
}
