#include "tests/engine/files/WatchedCleaner.h"
#include "tests/support/FileTree.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestWindow.h"

#include "framework/Utf8.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace {

void setReadOnly(const std::wstring& path) {
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
}

bool isReadOnly(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// The progress window's side of the shredding: a bar in a window that takes the shredder's
// notices as the progress window does. The range and position messages that reach the bar are
// recorded as "range N" and "pos N".
struct RecordedBar {
    RecordedBar() {
        INITCOMMONCONTROLSEX init = {sizeof(init), ICC_PROGRESS_CLASS};
        ::InitCommonControlsEx(&init);
        bar = ::CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE, 10, 10, 300, 20,
                                owner.handle(), nullptr, nullptr, nullptr);
        original = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordedBar::procedure)));
        messages().clear();
    }
    void attachTo(WatchedEffects& effects) { effects.setProgress(owner.handle(), bar); }
    static std::vector<std::string>& messages() {
        static std::vector<std::string> list;
        return list;
    }
    // Takes the notices waiting for the window, as the progress window's thread does.
    void takeNotices(WatchedEffects& effects) {
        MSG message;
        while (::PeekMessageW(&message, owner.handle(), kMsgShreddingFile, kMsgShreddingFile, PM_REMOVE)) {
            ++notices;
            effects.progress().showOnBar();
        }
    }
    // A window that keeps up: it takes each notice as soon as the shredder has written a chunk.
    void keepUpWith(WatchedEffects& effects) {
        effects.afterChunk = [this, &effects] { takeNotices(effects); };
    }
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == PBM_SETRANGE32) messages().push_back("range " + std::to_string(lParam));
        if (message == PBM_SETPOS) messages().push_back("pos " + std::to_string(wParam));
        return ::CallWindowProcW(original, window, message, wParam, lParam);
    }
    TestWindow owner;
    HWND bar = nullptr;
    int notices = 0;
    static WNDPROC original;
};
WNDPROC RecordedBar::original = nullptr;

} // namespace

TEST(Shredder, OverwritePassWritesTheWholeFileInChunksAndEndsEachPassOnDisk) {
    const struct {
        std::size_t size;
        std::vector<std::string> log;
        std::vector<std::string> bar;
    } cases[] = {
        // The bar is full once the last whole chunk is written; the tail does not move it further.
        // Positions set before the window's next turn reach it as the newest one only.
        {10000, {"4096", "4096", "1808", "end of pass"}, {"range 2", "pos 0", "pos 1", "pos 2"}},
        {8192, {"4096", "4096", "end of pass"}, {"range 2", "pos 0", "pos 2"}},
        {4096, {"4096", "end of pass"}, {"range 1", "pos 1"}},
        {1000, {"1000", "end of pass"}, {"range 1000", "pos 1001"}},
        {0, {"0", "end of pass"}, {"range 0", "pos 1"}},
    };
    ScratchFolder folder;
    RecordedBar bar;
    OptionSet options;
    shreddingOptions(options);
    for (const auto& c : cases) {
        const std::wstring path = folder.wide() + L"\\data.bin";
        writeTestFile(path, std::string(c.size, 'x'));
        WatchedCleaner cleaner(options);
        bar.attachTo(cleaner.watched);
        bar.keepUpWith(cleaner.watched);
        RecordedBar::messages().clear();
        EXPECT_EQ(SystemEffects::kOverwritten, cleaner.watched.overwritePass(narrow(path), 0xA5)) << c.size;
        bar.takeNotices(cleaner.watched);
        EXPECT_EQ(c.log, cleaner.watched.log) << c.size;
        EXPECT_EQ(c.bar, RecordedBar::messages()) << c.size;
        EXPECT_EQ(std::string(c.size, '\xA5'), readTestFile(path)) << c.size;
    }
}

// A long pass moves the 300-pixel bar at most once per pixel, not once per chunk, yet starts it at 0,
// ends it full and still tests for a stop after every chunk.
TEST(Shredder, LongPassSendsOnlyPositionsThatMoveTheBar) {
    const std::size_t kChunks = 2000;
    ScratchFolder folder;
    RecordedBar bar;
    RECT client = {};
    ::GetClientRect(bar.bar, &client);
    const long pixels = client.right - client.left;
    ASSERT_GT(pixels, 0);
    OptionSet options;
    shreddingOptions(options);
    const std::wstring path = folder.wide() + L"\\long.bin";
    writeTestFile(path, std::string(kChunks * 4096, 'x'));
    WatchedCleaner cleaner(options);
    bar.attachTo(cleaner.watched);
    bar.keepUpWith(cleaner.watched);

    EXPECT_EQ(SystemEffects::kOverwritten, cleaner.watched.overwritePass(narrow(path), 0x5A));
    bar.takeNotices(cleaner.watched);

    const std::vector<std::string>& sent = RecordedBar::messages();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ("range " + std::to_string(kChunks), sent[0]);
    EXPECT_EQ("pos 0", sent[1]);
    EXPECT_EQ("pos " + std::to_string(kChunks), sent.back()) << "the bar ends full";
    EXPECT_LE(sent.size(), static_cast<std::size_t>(pixels) + 3);
    long lastPixel = -1;
    for (std::size_t i = 1; i < sent.size(); ++i) {
        const unsigned long position = std::stoul(sent[i].substr(4));
        const long pixel = static_cast<long>(std::min<unsigned long>(position, kChunks) * pixels / kChunks);
        EXPECT_GT(pixel, lastPixel) << sent[i] << " does not move the bar";
        lastPixel = pixel;
    }

    RecordedBar::messages().clear();
    cleaner.watched.log.clear();
    cleaner.watched.stopAfterChunks = 7;
    EXPECT_EQ(SystemEffects::kOverwriteStopped, cleaner.watched.overwritePass(narrow(path), 0x5A));
    EXPECT_EQ(7u, cleaner.watched.log.size());
}

// A window that paints slower than the shredder works (many small files) is never sent every
// step: one notice waits for it, and when it comes to it the bar shows the newest file's state.
TEST(Shredder, AWindowThatFallsBehindGetsOneNoticeAndTheNewestState) {
    ScratchFolder folder;
    RecordedBar bar;
    OptionSet options;
    shreddingOptions(options);
    WatchedCleaner cleaner(options);
    bar.attachTo(cleaner.watched);
    const std::wstring first = folder.wide() + L"\\first.bin";
    const std::wstring second = folder.wide() + L"\\second.bin";
    writeTestFile(first, std::string(3 * 4096, 'x'));
    writeTestFile(second, std::string(5 * 4096, 'y'));

    cleaner.removeFile(narrow(first));
    cleaner.removeFile(narrow(second));
    bar.takeNotices(cleaner.watched);

    EXPECT_FALSE(pathExists(first));
    EXPECT_FALSE(pathExists(second));
    EXPECT_EQ(1, bar.notices);
    EXPECT_EQ((std::vector<std::string>{"range 5", "pos 5"}), RecordedBar::messages());

    // Once taken, the next change is told again.
    const std::wstring third = folder.wide() + L"\\third.bin";
    writeTestFile(third, std::string(2 * 4096, 'z'));
    EXPECT_EQ(SystemEffects::kOverwritten, cleaner.watched.overwritePass(narrow(third), 0x11));
    bar.takeNotices(cleaner.watched);
    EXPECT_EQ(2, bar.notices);
    EXPECT_EQ("pos 2", RecordedBar::messages().back());
}

TEST(Shredder, RemoveFileShredsWithThreePassesThenDeletesEvenAReadOnlyFile) {
    ScratchFolder folder;
    OptionSet options;
    shreddingOptions(options);
    TestWindow progressWindow;
    WatchedCleaner cleaner(options);
    cleaner.watched.setProgress(progressWindow.handle(), nullptr);
    const std::wstring path = folder.wide() + L"\\secret.txt";
    writeTestFile(path, std::string(5000, 's'));
    setReadOnly(path);

    cleaner.removeFile(narrow(path));

    EXPECT_FALSE(pathExists(path));
    EXPECT_EQ((std::vector<std::string>{"4096", "904", "end of pass", "4096", "904", "end of pass", "4096",
                                        "904", "end of pass"}),
              cleaner.watched.log);
    const std::vector<std::uint8_t>& bytes = cleaner.watched.currentPassBytes();
    ASSERT_EQ(3u, bytes.size());
    EXPECT_EQ(bytes, cleaner.watched.written);
    EXPECT_EQ(255, bytes[0] + bytes[1]);
    EXPECT_LT(bytes[0], 255);
    EXPECT_LT(bytes[2], 255);
    EXPECT_EQ(narrow(path), options.shredStatusText.get());
    MSG message;
    EXPECT_TRUE(
        ::PeekMessageW(&message, progressWindow.handle(), kMsgShreddingFile, kMsgShreddingFile, PM_REMOVE));
}

TEST(Shredder, StopInTheFirstPassLeavesTheFilePartlyOverwrittenAndWritable) {
    ScratchFolder folder;
    OptionSet options;
    shreddingOptions(options);
    WatchedCleaner cleaner(options);
    cleaner.watched.stopAfterChunks = 1;
    const std::wstring path = folder.wide() + L"\\secret.txt";
    writeTestFile(path, std::string(10000, 's'));
    setReadOnly(path);

    cleaner.removeFile(narrow(path));

    EXPECT_EQ((std::vector<std::string>{"4096"}), cleaner.watched.log);
    ASSERT_TRUE(pathExists(path));
    EXPECT_FALSE(isReadOnly(path));
    const std::string content = readTestFile(path);
    ASSERT_EQ(10000u, content.size());
    EXPECT_EQ(std::string(4096, static_cast<char>(cleaner.watched.currentPassBytes()[0])),
              content.substr(0, 4096));
    EXPECT_EQ(std::string(10000 - 4096, 's'), content.substr(4096));

    // The rest of a stopped task's files are deleted plainly.
    const std::wstring next = folder.wide() + L"\\next.txt";
    writeTestFile(next, "more");
    cleaner.removeFile(narrow(next));
    EXPECT_FALSE(pathExists(next));
    EXPECT_EQ(1u, cleaner.watched.log.size());
}

TEST(Shredder, FileInUseIsLeftUntouchedAndShreddingOffDeletesPlainly) {
    ScratchFolder folder;
    OptionSet options;
    shreddingOptions(options);
    WatchedCleaner cleaner(options);
    const std::wstring path = folder.wide() + L"\\locked.txt";
    writeTestFile(path, "in use");
    const HANDLE holder =
        ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    cleaner.removeFile(narrow(path));
    ::CloseHandle(holder);
    EXPECT_EQ("in use", readTestFile(path));
    EXPECT_TRUE(cleaner.watched.log.empty());

    options.shredder.shred = 0;
    cleaner.removeFile(narrow(path));
    EXPECT_FALSE(pathExists(path));
    EXPECT_TRUE(cleaner.watched.log.empty());

    // A file that vanished before its turn is skipped.
    options.shredder.shred = 1;
    cleaner.removeFile(narrow(folder.wide() + L"\\gone.txt"));
    EXPECT_TRUE(cleaner.watched.log.empty());
}

TEST(Shredder, VerificationComparesEveryByteAndGuardsTheDeletion) {
    ScratchFolder folder;
    OptionSet options;
    shreddingOptions(options);
    const std::wstring path = folder.wide() + L"\\v.bin";
    const std::string path8 = narrow(path);
    WatchedCleaner cleaner(options);

    writeTestFile(path, std::string(9000, '\x11'));
    EXPECT_EQ(SystemEffects::kVerified, cleaner.watched.verifyPass(path8, 0x11));
    std::string oneOff(9000, '\x11');
    oneOff[8999] = '\x12';
    writeTestFile(path, oneOff);
    EXPECT_EQ(SystemEffects::kDiffers, cleaner.watched.verifyPass(path8, 0x11));
    EXPECT_EQ(SystemEffects::kVerifyNotOpened,
              cleaner.watched.verifyPass(narrow(folder.wide() + L"\\none"), 0x11));

    // A literal method verified after every pass, deleting only verified files.
    options.shredMethods = {ShredMethod{"Ones", 2, 2, 1, {"11111111", "0x0F"}}};
    cleaner.removeFile(path8);
    EXPECT_FALSE(pathExists(path));
    EXPECT_EQ((std::vector<std::uint8_t>{0xFF, 0x0F}), cleaner.watched.currentPassBytes());
}

// The delete leaves a directory entry behind: it must carry neither the file's name nor its length.
TEST(Shredder, ShreddedFileGoesEmptyUnderARandomNameOfTheSameLengthEvenWhenTheRenameFails) {
    const wchar_t* const names[] = {L"History Index 2026-11.dat", L"\u00e4rger \u2713.txt", L"a"};
    for (const bool refuse : {false, true}) {
        for (const wchar_t* name : names) {
            const std::string where = narrow(name) + (refuse ? " refused" : "");
            ScratchFolder folder;
            const std::wstring path = folder.wide() + L"\\" + name;
            writeTestFile(path, "Quarterly figures");
            OptionSet options;
            shreddingOptions(options);
            WatchedCleaner cleaner(options);
            cleaner.watched.refuseRenames = refuse;

            cleaner.removeFile(narrow(path));

            EXPECT_EQ(std::vector<std::string>{}, treeOf(folder.wide())) << where;
            EXPECT_EQ(6u, cleaner.watched.log.size()) << where << ": three passes first";
            ASSERT_FALSE(cleaner.watched.renames.empty()) << where;
            const std::string& rename = cleaner.watched.renames.front();
            const std::string prefix = narrow(path) + " -> " + folder.utf8() + "\\";
            ASSERT_EQ(prefix, rename.substr(0, prefix.size())) << where;
            std::string hidden = rename.substr(prefix.size());
            if (refuse) hidden = hidden.substr(0, hidden.size() - std::string(" (refused)").size());
            EXPECT_EQ(std::wstring(name).size(), widen(hidden).size()) << where << " became " << hidden;
            EXPECT_NE(narrow(name), hidden) << where;
            EXPECT_EQ(refuse ? 3u : 1u, cleaner.watched.renames.size()) << where;
            EXPECT_EQ(0u, cleaner.watched.sizesAtRename.front()) << where;
        }
    }
}

// Large files are shortened step by step; whatever the steps, none of the length is left.
TEST(Shredder, FileLongerThanSeveralShorteningStepsIsStillEmptyAtItsRename) {
    ScratchFolder folder;
    const std::wstring path = folder.wide() + L"\\Backup 2026.zip";
    writeTestFile(path, std::string(2 * 4 * 1024 * 1024 + 100, 'z'));
    OptionSet options;
    shreddingOptions(options);
    WatchedCleaner cleaner(options);

    cleaner.removeFile(narrow(path));

    EXPECT_EQ(std::vector<std::string>{}, treeOf(folder.wide()));
    ASSERT_EQ(1u, cleaner.watched.sizesAtRename.size());
    EXPECT_EQ(0u, cleaner.watched.sizesAtRename.front());
}

// Overwriting one name of a file overwrites all of them: a name beside others only goes, and a
// second name made after that check still keeps every pass out.
TEST(Shredder, AFileWithASecondNameLosesThisNameOnlyAndNothingIsOverwritten) {
    ScratchFolder folder;
    const std::wstring document = folder.wide() + L"\\thesis.docx";
    const std::wstring cached = folder.wide() + L"\\cache\\entry.tmp";
    writeTestFile(document, "thesis, final version");
    makeTestFolders(folder.wide() + L"\\cache");
    ASSERT_TRUE(::CreateHardLinkW(cached.c_str(), document.c_str(), nullptr));
    OptionSet options;
    shreddingOptions(options);
    WatchedCleaner cleaner(options);

    EXPECT_EQ(SystemEffects::kNotOpened, cleaner.watched.overwritePass(narrow(cached), 0x00));
    cleaner.clearFolderTree(narrow(folder.wide() + L"\\cache"), true);

    EXPECT_FALSE(pathExists(cached));
    EXPECT_EQ("thesis, final version", readTestFile(document));
    EXPECT_TRUE(cleaner.watched.log.empty());
    EXPECT_TRUE(cleaner.watched.renames.empty());
}

// A file whose pass cannot be written, or read back when the method verifies, is not deleted as
// if it had been overwritten: it stays as it is, not emptied nor renamed, and the report says why.
TEST(Shredder, AFileWhosePassFailsStaysAndIsReportedAsStaying) {
    const struct {
        const char* what;
        bool failWrites;
        bool failReads;
        const char* reason;
    } cases[] = {
        {"a write fails", true, false, "could not be overwritten"},
        {"a verifying read fails", false, true, "could not be verified"},
    };
    for (const auto& c : cases) {
        ScratchFolder folder;
        const std::wstring path = folder.wide() + L"\\secret.txt";
        writeTestFile(path, std::string(10000, 's'));
        OptionSet options;
        shreddingOptions(options);
        options.shredMethods = {ShredMethod{"Verified", 1, 1, 0, {"0x00"}}};
        WatchedCleaner cleaner(options);
        cleaner.watched.failWrites = c.failWrites;
        cleaner.watched.failReads = c.failReads;
        cleaner.effects().beginStep(CleanStep::IeLastSession);

        cleaner.removeFile(narrow(path));

        EXPECT_TRUE(pathExists(path)) << c.what;
        const std::string content = readTestFile(path);
        EXPECT_EQ(10000u, content.size()) << c.what;
        if (c.failWrites) {
            EXPECT_EQ(std::string(10000, 's'), content) << c.what;
        }
        EXPECT_TRUE(cleaner.watched.renames.empty()) << c.what;
        const std::vector<OptionEffects>& report = cleaner.effects().report().options();
        const bool oneItem = report.size() == 1 && report[0].items.size() == 1;
        EXPECT_TRUE(oneItem) << c.what;
        if (oneItem) {
            EXPECT_EQ(narrow(path), report[0].items[0].what) << c.what;
            EXPECT_EQ(c.reason, report[0].items[0].stays) << c.what;
        }
    }
}

// A store rewritten without some of its records: the old content is shredded, not left on the disk
// by the replace; a second name of the user's document under the name the old content takes is
// only unlinked.
TEST(Shredder, AFilteredStoresOldContentIsShreddedAfterTheReplace) {
    ScratchFolder folder;
    OptionSet options;
    shreddingOptions(options);
    WatchedCleaner cleaner(options);
    const std::wstring path = folder.wide() + L"\\cookies.dat";
    const std::wstring letter = folder.wide() + L"\\letter.doc";
    writeTestFile(path, "kept;gone-secret;");
    writeTestFile(letter, "the user's letter");
    ASSERT_TRUE(::CreateHardLinkW((path + L".vorn-old").c_str(), letter.c_str(), nullptr));

    cleaner.effects().filterStore(narrow(path), "cookies", [](const std::string& bytes) {
        std::optional<FilteredStore> kept;
        if (bytes == "kept;gone-secret;") kept = FilteredStore{"kept;", 1};
        return kept;
    });

    EXPECT_EQ(readTestFile(path), "kept;");
    EXPECT_FALSE(pathExists(path + L".vorn-old"));
    EXPECT_EQ(readTestFile(letter), "the user's letter");
    ASSERT_EQ(cleaner.watched.renames.size(), 1u) << "the old content was deleted without shredding";
    EXPECT_EQ((std::vector<std::string>{"17", "end of pass", "17", "end of pass", "17", "end of pass"}),
              cleaner.watched.log);
}
