// Threaded clean runs as the user meets them: the "Files Shredding" window, its Cancel and the
// question behind it, and presses of the clean command while a run is on.
#include "tests/app/ShellFixture.h"
#include "options/ChromiumBrowsers.h"
#include "tests/fakeapp/FakeApps.h"
#include "engine/platform/SpecialFolders.h"
#include "tests/support/ProcessWindows.h"
#include "tests/support/SavedRegistryValue.h"
#include "tests/support/FileTree.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Screenshot.h"

#include "framework/Handle.h"
#include "framework/Utf8.h"

#include <shlobj.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

const char kProgressCaption[] = "Files Shredding";
const int kProgressStatus = 1199;
const int kProgressCancel = 15;
const int kYes = 1;
const int kNo = 2;
const char kNotReachedContent[] = "a recent item the stopped run never reached";

std::wstring specialFolder(int csidl) {
    return widen(specialFolderPath(csidl));
}

int windowsOf(DWORD processId, const std::function<bool(HWND)>& counts) {
    const std::vector<HWND> windows = windowsOfProcess(processId);
    return static_cast<int>(std::count_if(windows.begin(), windows.end(), counts));
}

// Progress windows of the process, shown or not.
int progressWindows(DWORD processId) {
    return windowsOf(processId, [](HWND window) { return windowTextOf(window) == kProgressCaption; });
}

// Message boxes of the process on the screen (the boxes hold their text in control 151).
int openBoxes(DWORD processId) {
    return windowsOf(processId,
                     [](HWND window) { return ::IsWindowVisible(window) && ::GetDlgItem(window, 151); });
}

// The files of a run with shredding on and two steps selected: a file in Chrome's cache far too
// big to shred before the user can press Cancel (sparse, so it costs no disk until written), and
// a recent item, whose step comes many rows later.
class ShreddingFixture {
  public:
    explicit ShreddingFixture(std::int64_t bigSize)
        : cacheFolder_(specialFolder(CSIDL_LOCAL_APPDATA) + L"\\Google\\Chrome\\User Data\\Default\\Cache"),
          recentItem_(specialFolder(CSIDL_APPDATA) + L"\\Microsoft\\Windows\\Recent\\qv-not-reached.txt") {
        removeTestTree(specialFolder(CSIDL_LOCAL_APPDATA) + L"\\Google");
        makeTestFolders(cacheFolder_);
        makeTestFolders(specialFolder(CSIDL_APPDATA) + L"\\Microsoft\\Windows\\Recent");
        const HANDLE file = ::CreateFileW(bigFile().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE);
        LARGE_INTEGER end;
        end.QuadPart = bigSize;
        EXPECT_TRUE(::SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && ::SetEndOfFile(file));
        ::CloseHandle(file);
        writeTestFile(recentItem_, kNotReachedContent);
    }
    ~ShreddingFixture() {
        removeTestTree(specialFolder(CSIDL_LOCAL_APPDATA) + L"\\Google");
        ::DeleteFileW(recentItem_.c_str());
    }

    static void select(OptionSet& options) {
        selectNothing(options);
        options.browser.cache = findChromiumBrowser("chrome")->bit;
        options.windows.recentItems = 1;
        options.shredder.shred = 1;
        options.shredder.showProgress = 1;
    }
    std::wstring bigFile() const { return cacheFolder_ + L"\\f_000001"; }
    // A second file of the cache, for a file that comes after the run passed the cache.
    std::wstring secondFile() const { return cacheFolder_ + L"\\f_000002"; }
    const std::wstring& recentItem() const { return recentItem_; }

  private:
    std::wstring cacheFolder_;
    std::wstring recentItem_;
};

class CleanRunTest : public ShellTest {
  protected:
    // Starts the program on the fixture's selection and a clean; the progress window once shredding.
    HWND startShredding() {
        ShreddingFixture::select(options);
        HWND main = startWith(options);
        if (!main) return nullptr;
        program.command(kCmdClearAll);
        return waitForShredding();
    }

    // The visible progress window, once the run is shredding (its status line shows the file).
    HWND waitForShredding() {
        HWND window = nullptr;
        waitUntil([&] {
            window = ProgramUnderTest::findWindow(program.processId(), kProgressCaption);
            return window && ::IsWindowVisible(::GetDlgItem(window, kProgressStatus));
        });
        return window;
    }

    // Presses Cancel and answers the question; returns the boxes seen.
    std::vector<SeenBox> cancel(HWND progress, int answer) {
        return answering(answer, 1,
                         [&] { ::PostMessageW(::GetDlgItem(progress, kProgressCancel), BM_CLICK, 0, 0); });
    }

    bool waitForRunEnd() {
        return waitUntil([&] { return progressWindows(program.processId()) == 0; });
    }

    // Responds to a message of its own, not merely exists.
    bool responds(HWND main) const {
        DWORD_PTR ignored = 0;
        return ::SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 30000, &ignored) != 0;
    }
};

TEST_F(CleanRunTest, CancelAnsweredYesStopsTheRunBeforeTheFilesItHasNotReached) {
    ShreddingFixture files(std::int64_t(4) << 30);
    HWND progress = startShredding();
    ASSERT_TRUE(progress);
    HWND main = program.mainWindow();
    saveScreenshot(progress, "shredding-progress");
    EXPECT_EQ(progressWindows(program.processId()), 1);

    std::vector<SeenBox> seen = cancel(progress, kYes);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Warning");
    EXPECT_EQ(seen[0].text, "Do you want to cancel shredding?");
    EXPECT_EQ(seen[0].owner, progress);

    ASSERT_TRUE(waitForRunEnd()) << "the run ends and its window goes";
    EXPECT_TRUE(responds(main));
    EXPECT_EQ(readTestFile(files.recentItem()), kNotReachedContent) << "a later step never ran";
    EXPECT_TRUE(pathExists(files.bigFile())) << "the file whose shredding was stopped stays";

    // The program is idle again: the next clean starts a run of its own, which now finishes.
    ::DeleteFileW(files.bigFile().c_str());
    program.command(kCmdClearAll);
    EXPECT_TRUE(waitUntil([&] { return !pathExists(files.recentItem()); }));
    EXPECT_TRUE(waitForRunEnd());
    EXPECT_TRUE(responds(main));
}

TEST_F(CleanRunTest, CancelAnsweredNoLetsTheRunGoOnToTheEnd) {
    ShreddingFixture files(std::int64_t(16) << 20);
    HWND progress = startShredding();
    ASSERT_TRUE(progress);
    HWND main = program.mainWindow();
    std::vector<SeenBox> seen = cancel(progress, kNo);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Do you want to cancel shredding?");

    ASSERT_TRUE(waitForRunEnd());
    EXPECT_FALSE(pathExists(files.bigFile())) << "shredded to the end and removed";
    EXPECT_FALSE(pathExists(files.recentItem())) << "the later step ran too";
    EXPECT_TRUE(responds(main));
}

// Closing a window can hold the thread that closes it: under Wine, when it leaves the windows to a
// window manager that never answers, for 2 seconds each (set for the programs started meanwhile).
class UnansweredWindowManager {
  public:
    UnansweredWindowManager() {
        const wchar_t kManaged[] = L"Y";
        EXPECT_EQ(::RegSetValueExW(managed_.key(), L"Managed", 0, REG_SZ,
                                   reinterpret_cast<const BYTE*>(kManaged), sizeof kManaged),
                  ERROR_SUCCESS);
    }

  private:
    SavedRegistryValue managed_{L"Software\\Wine\\X11 Driver", L"Managed"};
};

// The progress window's end must not hold the main window meanwhile.
TEST_F(CleanRunTest, TheMainWindowAnswersWhileTheProgressWindowCloses) {
    const UnansweredWindowManager manager;
    ShreddingFixture files(std::int64_t(64) << 20);
    ASSERT_TRUE(startShredding());
    HWND main = program.mainWindow();
    // The recent item's step is the last: once it is gone the run ends and its window closes.
    ASSERT_TRUE(waitUntil([&] { return !pathExists(files.recentItem()); }));
    int answers = 0;
    while (progressWindows(program.processId()) != 0) {
        DWORD_PTR ignored = 0;
        ASSERT_NE(::SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &ignored), 0)
            << "after " << answers << " answers";
        ++answers;
    }
    EXPECT_GT(answers, 0) << "the window was gone before the main window could be asked";
}

// A Clear All pressed once the ended run's window has left the screen, while the system still
// holds the thread that closes it, is not lost: the next clean starts once that end is collected.
TEST_F(CleanRunTest, AClearAllWhileTheEndedRunsWindowClosesStartsTheNextClean) {
    const UnansweredWindowManager manager;
    ShreddingFixture files(std::int64_t(64) << 20);
    HWND progress = startShredding();
    ASSERT_TRUE(progress);
    HWND main = program.mainWindow();
    ASSERT_TRUE(waitUntil([&] { return !pathExists(files.recentItem()); }));
    // The run's cache step is long past: only a clean started after it removes this file.
    writeTestFile(files.secondFile(), "cached after the run had passed the cache");
    ASSERT_TRUE(waitUntil([&] { return !::IsWindowVisible(progress); }));
    program.command(kCmdClearAll);
    EXPECT_TRUE(waitUntil([&] { return !pathExists(files.secondFile()); })) << "no clean followed the press";
    EXPECT_TRUE(waitForRunEnd());
    EXPECT_TRUE(responds(main));
}

// Both presses are queued before the program handles the first; a maximise posted after them
// tells when both have been handled (while the main window is enabled).
void pressTwiceQuickly(HWND main, int command) {
    ::PostMessageW(main, WM_COMMAND, command, 0);
    ::PostMessageW(main, WM_COMMAND, command, 0);
    ::PostMessageW(main, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
}

TEST_F(CleanRunTest, TwoQuickPressesDuringALongRunStartOneRun) {
    ShreddingFixture files(std::int64_t(4) << 30);
    ShreddingFixture::select(options);
    HWND main = startWith(options);
    ASSERT_TRUE(main);
    ASSERT_TRUE(waitUntil([&] { return ::IsWindowVisible(main) != FALSE; }));

    pressTwiceQuickly(main, kCmdClearHistory);
    ASSERT_TRUE(waitUntil([&] { return ::IsZoomed(main) != FALSE; }));
    HWND progress = waitForShredding();
    ASSERT_TRUE(progress);
    EXPECT_EQ(progressWindows(program.processId()), 1);

    std::vector<SeenBox> seen = cancel(progress, kYes);
    EXPECT_EQ(seen.size(), 1u) << "one run, one question";
    ASSERT_TRUE(waitForRunEnd());
    EXPECT_TRUE(responds(main));
    EXPECT_EQ(readTestFile(files.recentItem()), kNotReachedContent) << "no second run went on";
}

// A run with nothing to shred ends at once, possibly before the second press is handled: the
// window of the first run must still be collected and no second window be left behind.
TEST_F(CleanRunTest, TwoQuickPressesOfAShortRunLeaveNoWindowBehind) {
    ShreddingFixture::select(options);
    HWND main = startWith(options);
    ASSERT_TRUE(main);
    ASSERT_TRUE(waitUntil([&] { return ::IsWindowVisible(main) != FALSE; }));

    for (int round = 0; round < 3; ++round) {
        ::ShowWindow(main, SW_RESTORE);
        ASSERT_TRUE(waitUntil([&] { return !::IsZoomed(main); })) << "round " << round;
        pressTwiceQuickly(main, kCmdClearAll);
        ASSERT_TRUE(waitUntil([&] { return ::IsZoomed(main) != FALSE; })) << "round " << round;
        ASSERT_TRUE(waitForRunEnd()) << "round " << round;
        EXPECT_TRUE(responds(main)) << "round " << round;
    }
}

// The direct clean's confirmation box is modal: a second press handled while it is open must not
// start another clean inside the first one.
TEST_F(CleanRunTest, TwoQuickPressesOfADirectCleanConfirmOnce) {
    selectNothing(options);
    options.windows.recentItems = 1;
    options.general.confirmAfterClear = 1;
    HWND main = startWith(options);
    ASSERT_TRUE(main);
    ASSERT_TRUE(waitUntil([&] { return ::IsWindowVisible(main) != FALSE; }));

    ::PostMessageW(main, WM_COMMAND, kCmdClearAll, 0);
    ::PostMessageW(main, WM_COMMAND, kCmdClearAll, 0);
    // Answered only from now on, with clicks queued behind both presses: the second press is
    // handled while the first clean's box is still open.
    BoxAnswerer answerer(Answer::button, kYes, {}, program.processId());
    ASSERT_TRUE(answerer.waitFor(1));
    // A box the second press brought would be open before the first one closes.
    ASSERT_TRUE(waitUntil([&] { return openBoxes(program.processId()) == 0; }));
    answerer.finish();
    const std::vector<SeenBox> seen = answerer.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "All selected items have been deleted.");
}

// The window's copy is shredding: a command-line clean is refused with 3 and removes nothing, and
// once the window's run has ended the next one runs.
TEST_F(CleanRunTest, ACommandLineCleanWhileTheWindowCleansIsRefused) {
    ShreddingFixture fixture(std::int64_t(4) << 30);
    HWND progress = startShredding();
    ASSERT_TRUE(progress);
    const CommandRun refused = program.runCommand(L"/clean /select windows.recentItems");
    EXPECT_TRUE(refused.ended);
    EXPECT_EQ(refused.exitCode, 3u);
    EXPECT_NE(refused.errors.find("Refused: another clean of this program is running."), std::string::npos)
        << refused.errors;
    EXPECT_EQ(readTestFile(fixture.recentItem()), kNotReachedContent);

    cancel(progress, kYes);
    ASSERT_TRUE(waitForRunEnd());
    EXPECT_EQ(readTestFile(fixture.recentItem()), kNotReachedContent) << "the stopped run never reached it";
    const CommandRun after = program.runCommand(L"/clean /select windows.recentItems");
    EXPECT_EQ(after.exitCode, 0u) << after.errors;
    EXPECT_FALSE(pathExists(fixture.recentItem()));
    EXPECT_TRUE(exitProgram());
}

// A file of Chrome's cache held open (as a running program would) stays: the clean ends with the
// count of what stayed instead of "All selected items have been deleted.", and the Preview
// window's "Last clean" names the file with its reason. The file beside it goes, the bookmarks
// stay. Shredding on, the threaded run tells it once it has ended.
class StayedItemsTest : public CleanRunTest {
  protected:
    void cleanWithAHeldFile(bool shred) {
        const std::wstring chrome = specialFolder(CSIDL_LOCAL_APPDATA) + L"\\Google";
        const std::wstring cache = chrome + L"\\Chrome\\User Data\\Default\\Cache";
        const std::wstring bookmarks = chrome + L"\\Chrome\\User Data\\Default\\Bookmarks";
        removeTestTree(chrome);
        writeTestFile(cache + L"\\f_000001", "held");
        writeTestFile(cache + L"\\f_000002", "free");
        writeTestFile(bookmarks, "the user's bookmarks");
        FileHandle held(::CreateFileW((cache + L"\\f_000001").c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                      nullptr));
        ASSERT_TRUE(held.valid());
        selectNothing(options);
        options.browser.cache = findChromiumBrowser("chrome")->bit;
        options.general.confirmAfterClear = 1;
        options.shredder.shred = shred;
        options.shredder.showProgress = 0;
        HWND main = startWith(options);
        ASSERT_TRUE(main);

        const std::vector<SeenBox> seen = answering(
            kYes, 1, [&] { program.command(kCmdClearAll); }, shred ? "" : "clean-items-stayed");
        settle(main);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].caption, "Quillonvastrene Portable");
        EXPECT_EQ(
            seen[0].text,
            "1 item could not be removed. The Preview window's \"Last clean\" lists them with the reason.");
        EXPECT_TRUE(pathExists(cache + L"\\f_000001"));
        EXPECT_FALSE(pathExists(cache + L"\\f_000002"));
        EXPECT_EQ(readTestFile(bookmarks), "the user's bookmarks");

        program.command(2010);
        HWND preview = collectedPreview(program.processId());
        ASSERT_TRUE(preview);
        ::SendMessageW(preview, WM_COMMAND, MAKEWPARAM(1306, BN_CLICKED), 0);
        if (!shred) saveScreenshot(preview, "preview-last-clean-stayed");
        const std::string lastClean = copiedFrom(preview);
        EXPECT_NE(lastClean.find(narrow(cache) + "\\f_000001 (4 bytes, in use, stays)"), std::string::npos)
            << lastClean;
        EXPECT_NE(lastClean.find(narrow(cache) + "\\f_000002 (4 bytes)"), std::string::npos) << lastClean;
        EXPECT_NE(lastClean.find("1 item stays (not removed)"), std::string::npos) << lastClean;
        ::PostMessageW(preview, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        EXPECT_TRUE(waitUntil([&] { return !::IsWindow(preview); }));
        held.reset();
        EXPECT_TRUE(exitProgram());
        removeTestTree(chrome);
    }
};

TEST_F(StayedItemsTest, ADirectCleanThatLeavesAHeldFileSaysHowManyStayedAndLastCleanNamesIt) {
    cleanWithAHeldFile(false);
}

TEST_F(StayedItemsTest, AThreadedRunThatLeavesAHeldFileSaysHowManyStayedAndLastCleanNamesIt) {
    cleanWithAHeldFile(true);
}

// A Firefox without a window keeps its profile's lock: the direct clean waits for it a few seconds,
// and the main window answers all the while (no window turns "not responding"). The profile is
// left and the end of the clean says so.
TEST_F(CleanRunTest, TheMainWindowAnswersWhileTheCleanWaitsForAFirefoxWithoutAWindow) {
    const std::wstring profile = specialFolder(CSIDL_APPDATA) + L"\\Mozilla\\Firefox\\Profiles\\qv.held";
    writeTestFile(profile + L"\\cookies.sqlite", "cookies");
    FakeApps apps;
    const HWND firefox = apps.start("firefox.exe", "Mozilla Firefox",
                                    "--hidden --lock \"" + narrow(profile) + "\\parent.lock\"");
    ASSERT_TRUE(firefox);
    selectNothing(options);
    options.browser.cookies = kBitFirefox;
    options.general.confirmAfterClear = 1;
    options.general.askCloseBrowser = 0; // the clean itself meets the Firefox
    HWND main = startWith(options);
    ASSERT_TRUE(main);

    BoxAnswerer answerer(Answer::button, kYes, {}, program.processId());
    program.command(kCmdClearAll);
    DWORD slowest = 0;
    while (answerer.seen().empty()) {
        const DWORD start = ::GetTickCount();
        DWORD_PTR ignored = 0;
        ASSERT_NE(::SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &ignored), 0);
        slowest = std::max<DWORD>(slowest, ::GetTickCount() - start);
    }
    ASSERT_TRUE(answerer.waitFor(1));
    EXPECT_LT(slowest, 1500u) << "the longest the main window kept a message waiting";
    EXPECT_EQ(answerer.seen()[0].text,
              "1 item could not be removed. The Preview window's \"Last clean\" lists them with the reason.");
    EXPECT_TRUE(pathExists(profile + L"\\cookies.sqlite"));
    apps.endAll();
    EXPECT_TRUE(exitProgram());
    removeTestTree(specialFolder(CSIDL_APPDATA) + L"\\Mozilla");
}

} // namespace
