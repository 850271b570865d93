// The program started with arguments, as a script or the Task Scheduler starts it: exit codes,
// what it writes, its report files, what it removes and keeps, and that no window of it ever
// appears (every window event of the process is watched from its first instruction).
#include "tests/app/ShellFixture.h"
#include "options/ChromiumBrowsers.h"
#include "tests/engine/registry/TestKeys.h"
#include "tests/fakeapp/FakeApps.h"
#include "tests/support/FileTree.h"
#include "tests/support/ScratchFolder.h"

#include "engine/platform/SpecialFolders.h"
#include "framework/Handle.h"
#include "framework/Utf8.h"

#include <shlobj.h>

#include <algorithm>

namespace {

const char kBom[] = "\xEF\xBB\xBF";
const int kCmdPreview = 2010;
const int kPreviewLastClean = 1306;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string withoutBom(const std::string& text) {
    return text.compare(0, 3, kBom) == 0 ? text.substr(3) : text;
}

// Chrome's cache with two files, the user's bookmarks beside it, a document of the user's with a
// second name inside the cache, and a recent item.
class Traces {
  public:
    Traces()
        : chrome_(widen(specialFolderPath(CSIDL_LOCAL_APPDATA)) + L"\\Google"),
          cache_(chrome_ + L"\\Chrome\\User Data\\Default\\Cache"),
          recent_(widen(specialFolderPath(CSIDL_APPDATA)) + L"\\Microsoft\\Windows\\Recent\\qv-cmdline.txt"),
          precious_(documents_.wide() + L"\\precious.txt") {
        plant();
    }
    ~Traces() {
        removeTestTree(chrome_);
        ::DeleteFileW(recent_.c_str());
    }

    void plant() {
        removeTestTree(chrome_);
        writeTestFile(cache_ + L"\\f_000001", "cached");
        writeTestFile(cache_ + L"\\f_000002", "cached too");
        writeTestFile(bookmarks(), "the user's bookmarks");
        writeTestFile(precious_, "the user's own document");
        EXPECT_TRUE(::CreateHardLinkW((cache_ + L"\\f_000003").c_str(), precious_.c_str(), nullptr));
        writeTestFile(recent_, "a recent item");
    }
    static void select(OptionSet& options) {
        selectNothing(options);
        options.browser.cache = findChromiumBrowser("chrome")->bit;
        options.windows.recentItems = 1;
        options.general.confirmAfterClear = 0;
    }

    std::wstring cacheFile() const { return cache_ + L"\\f_000001"; }
    std::wstring bookmarks() const { return chrome_ + L"\\Chrome\\User Data\\Default\\Bookmarks"; }
    const std::wstring& recentItem() const { return recent_; }
    bool keptWhatMustStay() const {
        return readTestFile(bookmarks()) == "the user's bookmarks" &&
               readTestFile(precious_) == "the user's own document";
    }

  private:
    ScratchFolder documents_;
    std::wstring chrome_;
    std::wstring cache_;
    std::wstring recent_;
    std::wstring precious_;
};

class CommandLine : public ShellTest {
  protected:
    ScratchFolder reports;

    std::wstring reportPath(const wchar_t* name) const { return reports.wide() + L"\\" + name; }
    CommandRun run(const std::wstring& arguments) { return program.runCommand(arguments, reports.wide()); }
};

// What a run must show for every command line: it ended by itself and made no window at all.
void expectEndedUnseen(const CommandRun& run, const std::wstring& arguments) {
    EXPECT_TRUE(run.ended) << narrow(arguments);
    EXPECT_EQ(run.windowEvents, std::vector<std::string>()) << narrow(arguments);
}

TEST_F(CommandLine, EachCommandLineGivesItsExitCodeOutputAndReport) {
    Traces traces;
    Traces::select(options);
    program.writeSettings(options);
    const std::string settingsBefore = readTestFile(program.settingsPath());
    const struct {
        std::wstring arguments;
        DWORD exitCode;
        std::vector<std::string> output; // parts of the standard output
        std::vector<std::string> errors; // parts of the standard error
    } cases[] = {
        {L"/?",
         0,
         {"Usage: vorn.exe /clean [/close] [/select LIST] [/report FILE]", "  4  settings.dat is unreadable"},
         {}},
        {L"/clean /quiet", 1, {}, {"vorn.exe: unknown word \"/quiet\"", "Usage: vorn.exe /clean"}},
        {L"/clean /select chrome.cache,firefox.everything",
         1,
         {},
         {"unknown option key \"firefox.everything\""}},
        {L"/preview /close", 1, {}, {"/close goes with /clean only"}},
        {L"/list",
         0,
         {"[x] chrome.cache                Clear Cache\r\n", "[ ] chrome.history", "[x] windows.recentItems"},
         {}},
        // The text goes to the console when there is no report file.
        {L"/preview /select chrome.*",
         0,
         {"What a clean of the selected items would remove (nothing has been changed):\r\n",
          "\\f_000002 (10 bytes)\r\n"},
         {}},
    };
    for (const auto& c : cases) {
        const CommandRun result = run(c.arguments);
        expectEndedUnseen(result, c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << narrow(c.arguments);
        for (const std::string& part : c.output)
            EXPECT_TRUE(contains(result.output, part)) << result.output;
        for (const std::string& part : c.errors)
            EXPECT_TRUE(contains(result.errors, part)) << result.errors;
        if (c.output.empty()) {
            EXPECT_EQ(result.output, "") << narrow(c.arguments);
        }
        if (c.errors.empty()) {
            EXPECT_EQ(result.errors, "") << narrow(c.arguments);
        }
    }

    // A report file named relative to the folder the script runs in, UTF-8 with its mark; the
    // preview lists the selection of the run only and removes nothing.
    const CommandRun preview = run(L"/preview /select windows.recentItems /report preview.txt");
    expectEndedUnseen(preview, L"/preview");
    EXPECT_EQ(preview.exitCode, 0u);
    EXPECT_EQ(preview.output, "");
    const std::string report = readTestFile(reportPath(L"preview.txt"));
    EXPECT_EQ(report.substr(0, 3), kBom);
    EXPECT_TRUE(contains(report, narrow(traces.recentItem()) + " (13 bytes)")) << report;
    EXPECT_FALSE(contains(report, "f_000001")) << report;
    EXPECT_TRUE(pathExists(traces.cacheFile()));
    EXPECT_TRUE(pathExists(traces.recentItem()));
    EXPECT_EQ(readTestFile(program.settingsPath()), settingsBefore);
}

// The same traces, cleaned once by the window's Clear All and once by /clean: the same report,
// the same files gone, the same kept.
TEST_F(CommandLine, CleanRemovesWhatClearAllRemovesWithoutAWindow) {
    Traces traces;
    Traces::select(options);
    HWND main = startWith(options);
    ASSERT_TRUE(main);
    // Sent, not posted: the clean has ended when the call returns.
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(main, WM_COMMAND, kCmdClearAll, 0, SMTO_NORMAL, 120000, &ignored);
    ASSERT_FALSE(pathExists(traces.cacheFile()));
    program.command(kCmdPreview);
    HWND preview = collectedPreview(program.processId());
    ASSERT_TRUE(preview);
    ::SendMessageW(preview, WM_COMMAND, MAKEWPARAM(kPreviewLastClean, BN_CLICKED), 0);
    const std::string clearAll = copiedFrom(preview);
    ::PostMessageW(preview, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    ASSERT_TRUE(waitUntil([&] { return !::IsWindow(preview); }));
    ASSERT_TRUE(exitProgram());
    EXPECT_TRUE(traces.keptWhatMustStay());

    traces.plant();
    program.writeSettings(options);
    const std::string settingsBefore = readTestFile(program.settingsPath());
    const CommandRun clean = run(L"/clean /report clean.txt");
    expectEndedUnseen(clean, L"/clean");
    EXPECT_EQ(clean.exitCode, 0u) << clean.errors;
    const std::string report = withoutBom(readTestFile(reportPath(L"clean.txt")));
    EXPECT_EQ(report, clearAll);
    EXPECT_TRUE(contains(report, "\\f_000001 (6 bytes)")) << report;
    EXPECT_FALSE(pathExists(traces.cacheFile()));
    EXPECT_FALSE(pathExists(traces.recentItem()));
    EXPECT_TRUE(traces.keptWhatMustStay());
    EXPECT_EQ(readTestFile(program.settingsPath()), settingsBefore);
}

// A running browser is not asked: its options stay and say why (exit 2); with /close it is closed
// as after a "Yes" (it gets WM_CLOSE and ends by itself) and its data goes.
TEST_F(CommandLine, RunningBrowserStaysUnlessClosedFirst) {
    Traces traces;
    Traces::select(options);
    options.browser.history |= findChromiumBrowser("chrome")->bit;
    program.writeSettings(options);
    FakeApps apps;
    HWND chrome = apps.start("chrome.exe", "New Tab - Google Chrome");
    ASSERT_TRUE(chrome);

    const CommandRun left = run(L"/clean /report left.txt");
    expectEndedUnseen(left, L"/clean");
    EXPECT_EQ(left.exitCode, 2u);
    const std::string report = readTestFile(reportPath(L"left.txt"));
    // Each of the browser's options says so, named as its page names it.
    const std::pair<const char*, const char*> options[] = {
        {"chrome.history", "Google Chrome: Clear Browsing History"},
        {"chrome.cache", "Google Chrome: Clear Cache"}};
    for (const auto& [option, row] : options)
        EXPECT_TRUE(contains(report, std::string(row) +
                                         ": 1 item stays (not removed)\r\n    Chrome is running: " + option +
                                         " left out (in use, stays)\r\n"))
            << report;
    EXPECT_TRUE(pathExists(traces.cacheFile()));
    EXPECT_FALSE(pathExists(traces.recentItem()));
    EXPECT_TRUE(::IsWindow(chrome));

    const CommandRun closed = run(L"/clean /close /report closed.txt");
    expectEndedUnseen(closed, L"/clean /close");
    EXPECT_EQ(closed.exitCode, 0u) << readTestFile(reportPath(L"closed.txt"));
    EXPECT_TRUE(apps.waitExited(chrome));
    const std::vector<std::string> log = apps.logLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "close New Tab - Google Chrome"), log.end());
    EXPECT_FALSE(pathExists(traces.cacheFile()));
    EXPECT_TRUE(traces.keptWhatMustStay());
}

// Under a password the stored selection runs, as the scheduler's does; a selection or a close
// from the command line is refused and removes nothing.
TEST_F(CommandLine, PasswordRefusesSelectAndCloseButRunsTheStoredSelection) {
    Traces traces;
    Traces::select(options);
    options.settings.passwordProtect = 1;
    program.writeSettings(options);
    for (const wchar_t* refused : {L"/clean /select chrome.cache", L"/clean /close"}) {
        const CommandRun result = run(refused);
        expectEndedUnseen(result, refused);
        EXPECT_EQ(result.exitCode, 3u) << narrow(refused);
        EXPECT_TRUE(contains(result.errors, "\"Protect with password\" is on")) << result.errors;
        EXPECT_TRUE(pathExists(traces.cacheFile()));
        EXPECT_TRUE(pathExists(traces.recentItem()));
    }
    const CommandRun stored = run(L"/clean");
    expectEndedUnseen(stored, L"/clean");
    EXPECT_EQ(stored.exitCode, 0u);
    EXPECT_TRUE(contains(stored.output, "What the last clean removed:")) << stored.output;
    EXPECT_FALSE(pathExists(traces.cacheFile()));
    EXPECT_TRUE(traces.keptWhatMustStay());
}

// A settings file of the wrong kind, or one that cannot be read, gives 4 and removes nothing,
// where a start of the window would clean with the defaults.
TEST_F(CommandLine, UnreadableSettingsGiveFourAndRemoveNothing) {
    Traces traces;
    writeTestFile(program.settingsPath(), "not a settings file at all");
    const CommandRun wrong = run(L"/clean");
    expectEndedUnseen(wrong, L"/clean");
    EXPECT_EQ(wrong.exitCode, 4u);
    EXPECT_TRUE(contains(wrong.errors, "settings.dat has the wrong header: nothing was removed."))
        << wrong.errors;

    Traces::select(options);
    program.writeSettings(options);
    FileHandle held(
        ::CreateFileW(program.settingsPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held.valid());
    const CommandRun unreadable = run(L"/clean");
    expectEndedUnseen(unreadable, L"/clean");
    EXPECT_EQ(unreadable.exitCode, 4u);
    EXPECT_TRUE(contains(unreadable.errors, "settings.dat cannot be read")) << unreadable.errors;
    EXPECT_TRUE(pathExists(traces.cacheFile()));
    EXPECT_TRUE(pathExists(traces.recentItem()));
}

} // namespace

// The traces Windows 7 to 11 keep, removed by the program itself from its command line, each
// beside what must stay: Explorer's pinned list and the jump lists' folders, its icon cache, the
// folders' other settings and the report folders themselves.
TEST_F(CommandLine, TodaysWindowsTracesGoAndWhatMustStayStays) {
    const std::wstring recent = widen(specialFolderPath(CSIDL_APPDATA)) + L"\\Microsoft\\Windows\\Recent";
    const std::wstring local = widen(specialFolderPath(CSIDL_LOCAL_APPDATA));
    const std::wstring pins = recent + L"\\AutomaticDestinations\\f01b4d95cf55d32a.automaticDestinations-ms";
    const std::wstring jumpList =
        recent + L"\\AutomaticDestinations\\a7bd71699cd38d1c.automaticDestinations-ms";
    const std::wstring ownList = recent + L"\\CustomDestinations\\a7bd71699cd38d1c.customDestinations-ms";
    const std::wstring shortcut = recent + L"\\qv-today.docx.lnk";
    const std::wstring thumbnails = local + L"\\Microsoft\\Windows\\Explorer\\thumbcache_qv.db";
    const std::wstring icons = local + L"\\Microsoft\\Windows\\Explorer\\iconcache_qv.db";
    const std::wstring report = local + L"\\Microsoft\\Windows\\WER\\ReportQueue\\AppCrash_qv\\Report.wer";
    const std::wstring dump = local + L"\\CrashDumps\\qv-editor.exe.77.dmp";
    const std::string explorer = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";
    const std::string shell = "Software\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\Shell";
    for (const std::wstring& file : {pins, jumpList, ownList, shortcut, thumbnails, icons, report, dump})
        writeTestFile(file, "trace or keep");
    makeValue(HKEY_CURRENT_USER, explorer + "\\WordWheelQuery", "0", "holiday plans");
    makeValue(HKEY_CURRENT_USER, shell + "\\BagMRU", "0", "a folder");
    makeValue(HKEY_CURRENT_USER, shell + "\\Bags\\1\\Shell", "Mode", "4");
    makeValue(HKEY_CURRENT_USER, shell + "\\QvKept", "v", "kept");

    const CommandRun clean =
        run(L"/clean /select windows.recentItems,windows.jumpLists,windows.thumbnailCache,"
            L"windows.explorerSearch,windows.errorReports,windows.folderViews,windows.timeline");
    expectEndedUnseen(clean, L"/clean");
    EXPECT_EQ(clean.exitCode, 0u) << clean.errors;

    for (const std::wstring& gone : {jumpList, ownList, shortcut, thumbnails, report, dump})
        EXPECT_FALSE(pathExists(gone)) << narrow(gone);
    EXPECT_EQ(readTestFile(pins), "trace or keep");
    EXPECT_EQ(readTestFile(icons), "trace or keep");
    EXPECT_TRUE(pathExists(local + L"\\Microsoft\\Windows\\WER\\ReportQueue"));
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, explorer + "\\WordWheelQuery"));
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, shell + "\\BagMRU"));
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, shell + "\\Bags"));
    EXPECT_TRUE(valueExists(HKEY_CURRENT_USER, shell + "\\QvKept", "v"));
    ::DeleteFileW(pins.c_str());
    ::DeleteFileW(icons.c_str());
    wipeKey(HKEY_CURRENT_USER, widen(shell + "\\QvKept"), 0);
}
