// Notepad++'s recent files and find history in its config.xml, taken out through the whole-file
// replace: every other byte stays, and so do its unsaved work (backup\) and its session; the file
// stays whole while Notepad++ (the stand-in program under its executable name) runs, and when it
// is not a document this program can read.
#include "tests/cleaners/apps/SettingsFileFixture.h"
#include "tests/support/ScratchFolder.h"

#include <string>
#include <vector>

namespace {

const std::string kConfig = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
                            "<NotepadPlus>\r\n"
                            "    <FindHistory nbMaxFindHistoryPath=\"10\" matchCase=\"no\">\r\n"
                            "        <Find name=\"salary\" />\r\n"
                            "        <Replace name=\"redacted\" />\r\n"
                            "    </FindHistory>\r\n"
                            "    <History nbMaxFile=\"10\" inSubMenu=\"no\" customLength=\"-1\">\r\n"
                            "        <File filename=\"C:\\Users\\ann\\diary.txt\" />\r\n"
                            "    </History>\r\n"
                            "    <GUIConfigs>\r\n"
                            "        <GUIConfig name=\"RememberLastSession\">yes</GUIConfig>\r\n"
                            "    </GUIConfigs>\r\n"
                            "</NotepadPlus>\r\n";
const std::string kCleaned = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
                             "<NotepadPlus>\r\n"
                             "    <FindHistory nbMaxFindHistoryPath=\"10\" matchCase=\"no\">\r\n"
                             "    </FindHistory>\r\n"
                             "    <History nbMaxFile=\"10\" inSubMenu=\"no\" customLength=\"-1\">\r\n"
                             "    </History>\r\n"
                             "    <GUIConfigs>\r\n"
                             "        <GUIConfig name=\"RememberLastSession\">yes</GUIConfig>\r\n"
                             "    </GUIConfigs>\r\n"
                             "</NotepadPlus>\r\n";

class NotepadPlusPlusHistory : public SettingsFileFixture {
  protected:
    NotepadPlusPlusHistory() : SettingsFileFixture(L"Notepad++") {}
    void SetUp() override {
        SettingsFileFixture::SetUp();
        makeTree(folder_,
                 {L"backup\\", L"backup\\new 1@2026-12-17_101010", L"session.xml", L"shortcuts.xml"});
        config_ = folder_ + L"\\config.xml";
    }
    // The unsaved work, the session and the other settings files, byte for byte.
    void expectNeighboursKept() {
        EXPECT_EQ((std::vector<std::string>{"backup\\", "backup\\new 1@2026-12-17_101010", "config.xml",
                                            "session.xml", "shortcuts.xml"}),
                  treeOf(folder_));
        EXPECT_EQ("content of backup\\new 1@2026-12-17_101010",
                  readTestFile(folder_ + L"\\backup\\new 1@2026-12-17_101010"));
        EXPECT_EQ("content of session.xml", readTestFile(folder_ + L"\\session.xml"));
    }

    std::wstring config_;
};

} // namespace

TEST_F(NotepadPlusPlusHistory, TheHistoriesGoAndEveryOtherByteStays) {
    writeTestFile(config_, kConfig);
    cleaner.systemEffects().setRecording(true);
    ASSERT_TRUE(cleaner.perform(CleanStep::AppsNotepadPlusPlus, nullptr));
    EXPECT_EQ(kCleaned, readTestFile(config_));
    EXPECT_EQ(std::vector<std::string>{}, stayReasons());
    EXPECT_EQ(3u, cleaner.systemEffects().report().total().rows);
    expectNeighboursKept();
}

TEST_F(NotepadPlusPlusHistory, WhileNotepadPlusPlusRunsTheFileStays) {
    writeTestFile(config_, kConfig);
    ASSERT_TRUE(apps.start("notepad++.exe", "new 1 - Notepad++", "--hidden"));
    ASSERT_TRUE(cleaner.perform(CleanStep::AppsNotepadPlusPlus, nullptr));
    EXPECT_EQ(kConfig, readTestFile(config_));
    EXPECT_EQ(std::vector<std::string>{narrow(config_) + ": in use: Notepad++ is running"}, stayReasons());
    expectNeighboursKept();
}

TEST_F(NotepadPlusPlusHistory, ADocumentItCannotReadStaysWhole) {
    // Cut short as a crash while writing would leave it: the root is never closed.
    const std::string cut = kConfig.substr(0, kConfig.find("    </History>"));
    writeTestFile(config_, cut);
    ASSERT_TRUE(cleaner.perform(CleanStep::AppsNotepadPlusPlus, nullptr));
    EXPECT_EQ(cut, readTestFile(config_));
    EXPECT_EQ(std::vector<std::string>{narrow(config_) + ": left whole: not a file this program can read"},
              stayReasons());
    expectNeighboursKept();
}
