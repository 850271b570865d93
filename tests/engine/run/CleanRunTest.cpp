/*
 * Tests how a clean is driven: the threaded run the progress window starts, the direct run of
 * browser, Windows and application parts with a guard question before one group of steps, pausing
 * and continuing the worker, and that any failure still ends the clean with cleanInProgress
 * cleared. RecordingCleaner replaces perform, so tests compare the step names it records against
 * the step lists that the run functions compute from OptionSetGates. RecordingWindow captures the
 * messages sent or posted to the owner and main windows. The last tests use real effects: one that
 * throws for one folder, an unattended report, and a check that each step has a task.
 */
#include "engine/run/CDeleteThread.h"
#include "engine/run/CleanRun.h"
#include "engine/run/Cleaner.h"
#include "engine/run/OptionSetGates.h"
#include "engine/effects/SystemEffects.h"
#include "framework/Handle.h"
#include "options/ChromiumBrowsers.h"
#include "options/OptionTable.h"
#include "tests/support/BoxAnswerer.h"
#include "tests/support/FileTree.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestWindow.h"

#include "framework/Utf8.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstring>
#include <functional>
#include <mutex>
#include <stdexcept>

namespace {

// Records the steps it is asked to perform instead of cleaning; a hook can act at a given step.
class RecordingCleaner : public Cleaner {
  public:
    using Cleaner::Cleaner;

    // Called on the worker thread in threaded runs; records the step name, the clipboard owner and
    // cleanInProgress at that moment, then calls the hook outside the lock so a hook may block or
    // call the accessors.
    bool perform(CleanStep step, HWND clipboardOwner) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            steps_.push_back(cleanStepName(step));
            owners_.push_back(clipboardOwner);
            inProgress_.push_back(static_cast<Flag>(options().cleanInProgress));
        }
        if (hook) hook(step);
        return true;
    }
    // Each accessor returns a copy taken under the lock, so the test thread may read while the
    // worker still records.
    std::vector<std::string> steps() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return steps_;
    }
    std::vector<HWND> owners() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return owners_;
    }
    std::vector<Flag> inProgress() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return inProgress_;
    }
    // Set before the run starts; in a threaded run it runs on the worker thread.
    std::function<void(CleanStep)> hook;

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> steps_;
    std::vector<HWND> owners_;
    std::vector<Flag> inProgress_;
};

void everyOptionOn(OptionSet& options) {
    // Reset first, so only the checkbox options differ from the defaults.
    options.resetToDefaults();
    for (const OptionRef& option : checkboxOptions())
        setOn(options, option, true);
}

std::vector<std::string> names(const std::vector<CleanStep>& steps) {
    std::vector<std::string> list;
    for (CleanStep step : steps)
        list.push_back(cleanStepName(step));
    return list;
}

// A window that keeps the private and command messages it receives, as "10008" or "command 2066".
class RecordingWindow : public TestWindow {
  public:
    // WM_COMMAND is recorded with its low word, and any message from WM_USER up as its decimal
    // number; WM_COMMAND lies below WM_USER, so it is recorded once.
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (message == WM_COMMAND) received.push_back("command " + std::to_string(LOWORD(wParam)));
        if (message >= WM_USER) received.push_back(std::to_string(message));
        return TestWindow::OnMessage(message, wParam, lParam, result);
    }
    // What arrived, after handling whatever is still queued.
    std::vector<std::string> messages() {
        MSG msg;
        // Only this window's queue is drained; sent messages were already recorded when they were
        // handled.
        while (::PeekMessageW(&msg, handle(), 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
        return received;
    }
    std::vector<std::string> received;
};

// A threaded run as the progress window starts it: owner, main window and worker.
struct ThreadedRun {
    explicit ThreadedRun(OptionSet& options) : options(options), cleaner(options) {
        // Set as the progress window sets them before starting: no stop asked, clean in progress.
        options.stopRequested = 0;
        options.cleanInProgress = 1;
    }
    void start() {
        thread = startThreadedCleanRun(options, cleaner, mainWindow.handle(), owner.handle(), nullptr);
        ASSERT_TRUE(thread);
    }
    // Waits up to 60 seconds for the worker. Members are destroyed in reverse order, so the thread
    // goes before the windows it posts to.
    void finish() { ASSERT_TRUE(thread->Join(60000)); }
    OptionSet& options;
    RecordingCleaner cleaner;
    RecordingWindow mainWindow;
    RecordingWindow owner;
    std::unique_ptr<CDeleteThread> thread;
};

} // namespace

TEST(ThreadedRun, RunsEveryRowInOrderThenEndsTheRun) {
    OptionSet options;
    everyOptionOn(options);
    ThreadedRun run(options);
    run.start();
    run.finish();

    // Every row from 1 to the last, in table order.
    EXPECT_EQ(names(stepsOfRows(1, static_cast<int>(threadedRunRows().size()), OptionSetGates(options))),
              run.cleaner.steps());
    for (HWND owner : run.cleaner.owners())
        EXPECT_EQ(run.owner.handle(), owner) << "the clipboard's owner";
    // The owner gets exactly one 10008 message and the main window none; the run ends with
    // stopRequested at 1 and cleanInProgress at 0.
    EXPECT_EQ((std::vector<std::string>{"10008"}), run.owner.messages());
    EXPECT_EQ(1, options.stopRequested);
    EXPECT_EQ(0, options.cleanInProgress);
    EXPECT_EQ((std::vector<std::string>{}), run.mainWindow.messages());
}

TEST(ThreadedRun, StopDuringSkypeChatsStillRunsTheAcrobatRowsAndExitsWhenAsked) {
    OptionSet options;
    everyOptionOn(options);
    options.apps.acrobatCollections = 0;
    options.exitAfterClean = 1;
    ThreadedRun run(options);
    // The stop is asked inside the step itself, so the rows up to that step's row run in full.
    run.cleaner.hook = [&](CleanStep step) {
        if (step == CleanStep::AppsSkypeChats) options.stopRequested = 1;
    };
    run.start();
    run.finish();

    std::vector<std::string> expected =
        names(stepsOfRows(1, rowNumberOf("apps.skypeChats"), OptionSetGates(options)));
    // These three steps still run after the stop, and nothing else does.
    expected.insert(expected.end(),
                    {"apps.acrobatReaderRecent", "apps.acrobatRecent", "apps.acrobatHistory"});
    EXPECT_EQ(expected, run.cleaner.steps());
    EXPECT_EQ((std::vector<std::string>{"10008"}), run.owner.messages());
    // With exitAfterClean set, the main window gets command 2066.
    EXPECT_EQ((std::vector<std::string>{"command 2066"}), run.mainWindow.messages());
    EXPECT_EQ(0, options.cleanInProgress);
}

TEST(ThreadedRun, PausedWorkerHoldsAtTheNextCheckpointUntilContinued) {
    OptionSet options;
    options.resetToDefaults();
    // Two browsers' history and the temp folders: more steps follow the first one, so a run that
    // did not stop would record them.
    options.browser.history = kBitIe | kBitFirefox;
    options.windows.tempFolders = 1;
    ThreadedRun run(options);
    KernelHandle inFirstTask(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    KernelHandle paused(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    int checks = 0;
    // Both events are manual-reset. Inside the first step the hook tells the test it has arrived,
    // waits until the test has called Pause, and then reads the stop flag, which is where the
    // worker is expected to hold.
    run.cleaner.hook = [&](CleanStep step) {
        if (step != CleanStep::IeHistory) return;
        ::SetEvent(inFirstTask.get());
        ::WaitForSingleObject(paused.get(), INFINITE);
        // Inside a task the worker holds wherever it reads the stop flag, e.g. after a chunk.
        run.cleaner.systemEffects().stopRequested();
        ++checks;
    };
    run.start();
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(inFirstTask.get(), 60000));
    // Pause comes before releasing the hook, so the hook's stop test is the next checkpoint the
    // worker meets.
    run.thread->Pause();
    ::SetEvent(paused.get());
    ASSERT_TRUE(run.thread->WaitUntilHeld(60000));
    // checks is still 0, so the worker is held inside stopRequested, not after it.
    EXPECT_EQ(0, checks) << "held inside the task, at its own stop test";
    EXPECT_EQ((std::vector<std::string>{"ie.history"}), run.cleaner.steps());

    // The user answered Yes to the cancel question while the worker was held.
    options.stopRequested = 1;
    run.thread->Continue();
    run.finish();
    EXPECT_EQ(1, checks);
    EXPECT_EQ((std::vector<std::string>{"ie.history"}), run.cleaner.steps());
    // A stopped run still posts its single 10008 to the owner.
    EXPECT_EQ((std::vector<std::string>{"10008"}), run.owner.messages());
}

TEST(DirectClean, RunsBrowsersThenWindowsThenApplicationsWithTheSkypeGuard) {
    OptionSet options;
    everyOptionOn(options);
    TestWindow windowsPage;
    const OptionSetGates gates(options);
    // The expected order: browser steps, Windows steps, then the application steps before the
    // guarded group.
    std::vector<std::string> expected = names(directBrowserSteps(gates));
    const std::vector<std::string> windows = names(directWindowsSteps(gates));
    expected.insert(expected.end(), windows.begin(), windows.end());
    const std::vector<std::string> before = names(directApplicationStepsBeforeSkype(gates));
    const std::vector<std::string> skype = names(directSkypeSteps(gates));
    const std::vector<std::string> after = names(directApplicationStepsAfterSkype(gates));
    expected.insert(expected.end(), before.begin(), before.end());

    const struct {
        bool skypeClosed;
        Flag exiting;
        bool expectSkype;
        int expectAsked;
    } cases[] = {{true, 0, true, 1}, {false, 0, false, 1}, {true, 1, false, 0}};
    for (const auto& c : cases) {
        RecordingCleaner cleaner(options);
        options.exiting = c.exiting;
        int asked = 0;
        runDirectClean(cleaner, windowsPage.handle(), [&] {
            ++asked;
            // Counts each question and answers it with the case's value.
            return c.skypeClosed;
        });
        std::vector<std::string> all = expected;
        if (c.expectSkype) all.insert(all.end(), skype.begin(), skype.end());
        all.insert(all.end(), after.begin(), after.end());
        EXPECT_EQ(all, cleaner.steps()) << "skype closed " << c.skypeClosed << ", exiting " << int(c.exiting);
        EXPECT_EQ(c.expectAsked, asked);
        // cleanInProgress is 1 at every step and 0 once the run returns.
        for (Flag flag : cleaner.inProgress())
            EXPECT_EQ(1, flag);
        EXPECT_EQ(0, options.cleanInProgress);
    }
    // Without a guard to ask, Skype's files are not touched.
    RecordingCleaner cleaner(options);
    options.exiting = 0;
    // A null guard skips the guarded group without asking.
    runDirectApplicationsPart(cleaner, gates, nullptr);
    std::vector<std::string> noSkype = before;
    noSkype.insert(noSkype.end(), after.begin(), after.end());
    EXPECT_EQ(noSkype, cleaner.steps());
}

// The clean's own effects, except that removing a file of one folder fails the way a full memory
// or a fault of a task would: by an exception in the middle of the task.
class FailingEffects : public SystemEffects {
  public:
    FailingEffects(Cleaner& cleaner, std::string failingFolder)
        : SystemEffects(cleaner.options()), failingFolder_(std::move(failingFolder)) {}

  protected:
    // Any path containing the folder text, matched as a substring, throws in the middle of the
    // removal; all others are removed normally.
    void removeFile(const std::string& path) override {
        if (path.find(failingFolder_) != std::string::npos)
            throw std::runtime_error("no memory for the list");
        SystemEffects::removeFile(path);
    }

  private:
    std::string failingFolder_;
};

std::wstring specialFolder(int csidl) {
    // The call's result is not checked.
    wchar_t path[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

// A task that throws ends alone: it is reported as a stayed item of its option, the next task
// runs, the clean is over (no flag left set) and the next clean does the failed task's work.
TEST(DirectClean, ATaskThatThrowsIsReportedAndTheNextTaskAndTheNextCleanRun) {
    const std::wstring downloads = specialFolder(CSIDL_APPDATA) + L"\\Microsoft\\Windows\\IEDownloadHistory";
    const std::wstring chrome = specialFolder(CSIDL_LOCAL_APPDATA) + L"\\Google\\Chrome\\User Data\\Default";
    // Files under the real user profile: one in the folder whose removal throws, one in a cache
    // folder and one outside the cache.
    writeTestFile(downloads + L"\\index.dat", "download history");
    writeTestFile(chrome + L"\\Cache\\f_000001", "cached page");
    writeTestFile(chrome + L"\\Bookmarks", "the user's bookmarks");
    OptionSet options;
    options.resetToDefaults();
    setOn(options, *findOption("ie.downloads"), true);
    // Only one browser's bit is set for the cache option.
    options.browser.cache = findChromiumBrowser("chrome")->bit;
    Cleaner cleaner(options);
    FailingEffects failing(cleaner, "IEDownloadHistory");
    cleaner.setEffects(&failing);

    // No windows page and no guard are given.
    runDirectClean(cleaner, nullptr, nullptr);

    EXPECT_EQ(0, options.cleanInProgress);
    // The failed task leaves its file, the next task still removes the cache file, and the
    // bookmarks, which are not cache, stay.
    EXPECT_TRUE(pathExists(downloads + L"\\index.dat"));
    EXPECT_FALSE(pathExists(chrome + L"\\Cache\\f_000001")) << "the next task ran";
    EXPECT_EQ(readTestFile(chrome + L"\\Bookmarks"), "the user's bookmarks");
    std::string failed;
    // Each staying item becomes one "option: what: stays" line, so the expected text also proves
    // there is exactly one.
    for (const OptionEffects& option : failing.report().options())
        for (const EffectItem& item : option.items)
            if (item.staying()) failed += option.option + ": " + item.what + ": " + item.stays + "\n";
    EXPECT_EQ(failed, "ie.downloads: (the rest of this task): the task failed: no memory for the list\n");
    EXPECT_EQ(failing.report().total().stayed, 1u);

    // Without the failing effects, the second clean removes the file the first one left.
    cleaner.setEffects(nullptr);
    runDirectClean(cleaner, nullptr, nullptr);
    EXPECT_FALSE(pathExists(downloads + L"\\index.dat")) << "the next clean";
    ::RemoveDirectoryW(downloads.c_str());
    removeTestTree(specialFolder(CSIDL_LOCAL_APPDATA) + L"\\Google");
}

// Whatever ends a clean, even a failure outside every task, the clean is no longer in progress.
TEST(DirectClean, AFailureOutsideTheTasksStillEndsTheClean) {
    OptionSet options;
    everyOptionOn(options);
    RecordingCleaner cleaner(options);
    // The hook throws at the first step, from perform itself and so outside any task's effects.
    cleaner.hook = [](CleanStep) { throw std::runtime_error("broken"); };
    // The exception leaves runDirectClean, yet cleanInProgress is already 0.
    EXPECT_THROW(runDirectClean(cleaner, nullptr, [] { return true; }), std::runtime_error);
    EXPECT_EQ(0, options.cleanInProgress);
}

// A run nobody watches asks nothing, and a message a task would show becomes an item that stays,
// under the task's option, with the message's caption as its reason; no box opens.
TEST(UnattendedClean, AMessageATaskWouldShowStaysInTheReportAndNoBoxOpens) {
    OptionSet options;
    options.resetToDefaults();
    Cleaner cleaner(options);
    SystemEffects& effects = cleaner.systemEffects();
    EXPECT_TRUE(effects.mayAsk());
    effects.setUnattended(true);
    EXPECT_FALSE(effects.mayAsk());
    // Would press OK on any box that opened; an empty seen() proves none did.
    BoxAnswerer answerer(Answer::button, IDOK);
    // Items that follow are filed under this step's option.
    effects.beginStep(CleanStep::FirefoxCache);
    effects.showMessage("Error", "File open error 3\nsecond line");
    answerer.finish();
    EXPECT_TRUE(answerer.seen().empty());
    ASSERT_EQ(effects.report().options().size(), 1u);
    const OptionEffects& option = effects.report().options()[0];
    EXPECT_EQ(option.option, "firefox.cache");
    ASSERT_EQ(option.items.size(), 1u);
    // The message's line break becomes a space in the item's text, and the caption becomes its
    // reason.
    EXPECT_EQ(option.items[0].what, "File open error 3 second line");
    EXPECT_EQ(option.items[0].stays, "Error");
    EXPECT_EQ(effects.report().total().stayed, 1u);
}

TEST(CleanSteps, DirectActionsWorkAndEveryStepHasItsTask) {
    OptionSet options;
    options.resetToDefaults();
    Cleaner cleaner(options);
    TestWindow owner;
    ASSERT_TRUE(::OpenClipboard(owner.handle()));
    ::EmptyClipboard();
    const char text[] = "copied secret";
    // Clipboard data must be movable memory; after SetClipboardData the system owns it, so it is
    // not freed here.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(text));
    std::memcpy(::GlobalLock(memory), text, sizeof(text));
    ::GlobalUnlock(memory);
    ::SetClipboardData(CF_TEXT, memory);
    ::CloseClipboard();
    ASSERT_TRUE(::IsClipboardFormatAvailable(CF_TEXT));

    // The text was put there with the test window as owner, and the step must remove it.
    EXPECT_TRUE(cleaner.perform(CleanStep::EmptyClipboard, owner.handle()));
    EXPECT_FALSE(::IsClipboardFormatAvailable(CF_TEXT));

    std::vector<std::string> absent;
    for (int i = 0; i < static_cast<int>(CleanStep::Count); ++i) {
        const CleanStep step = static_cast<CleanStep>(i);
        // Direct actions are skipped; a false result from perform means the step has no task and
        // is collected.
        if (!isDirectAction(step) && !cleaner.perform(step, owner.handle()))
            absent.push_back(cleanStepName(step));
    }
    // Every cleaner area has handed over its tasks: no step of the table is left without one.
    std::string names;
    for (const std::string& name : absent)
        names += name + " ";
    // The names are joined so that a failure lists every step lacking a task.
    EXPECT_TRUE(absent.empty()) << names;
}
