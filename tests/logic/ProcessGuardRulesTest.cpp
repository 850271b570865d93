#include "engine/run/OptionSetGates.h"
#include "engine/process/ProcessGuardRules.h"
#include "options/OptionTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ProcessGuardRules, ExecutableIsTheFileNameAfterTheLastBackslashInAnyCase) {
    struct Case {
        const char* path;
        const char* executable;
        bool matches;
    };
    const Case cases[] = {
        {"C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE", "iexplore.exe", true},
        {"C:\\PROGRAM FILES\\OPERA\\OPERA.EXE", "Opera.exe", true},
        {"firefox.exe", "firefox.exe", true}, // the process snapshot of Windows 9x gives the name alone
        {"C:\\Apps\\firefox.exe.old", "firefox.exe", false},
        {"C:\\Apps\\myfirefox.exe", "firefox.exe", false},
        {"C:\\firefox.exe\\other.exe", "firefox.exe", false},
        {"", "firefox.exe", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchesExecutable(c.path, c.executable), c.matches) << c.path;
}

// Programs that share an executable's name are told apart by the folders above it: each path
// belongs to exactly the browser named, or to none.
TEST(ProcessGuardRules, SameNamedExecutablesAreToldApartByWhereTheyLie) {
    struct Case {
        const char* path;
        const char* scope; // nullptr: no browser of the table
    };
    const Case cases[] = {
        {"C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe", "chrome"},
        {"E:\\Portable\\chrome-win\\chrome.exe", "chrome"}, // a copy anywhere else stays Chrome's
        {"C:\\USERS\\ANN\\APPDATA\\LOCAL\\CHROMIUM\\APPLICATION\\CHROME.EXE", "chromium"},
        {"C:\\Chromium\\Application\\Tools\\chrome.exe", "chrome"}, // the mark is the folders right above
        {"C:\\Program Files\\Opera\\opera.exe", "opera"},           // the Opera of old
        {"C:\\Opera\\12.17\\opera.exe", "opera"},                   // an old version's folder
        {"C:\\Users\\ann\\AppData\\Local\\Programs\\Opera\\105.0.4970.21\\opera.exe", "operaChromium"},
        {"C:\\Program Files\\Opera\\112.0.5197.59\\opera.exe", "operaChromium"},
        {"C:\\Users\\ann\\AppData\\Local\\Programs\\Opera\\opera.exe", "operaChromium"},
        {"C:\\Users\\ann\\AppData\\Local\\Programs\\Opera GX\\105.0.4970.21\\opera.exe", "operaGx"},
        {"D:\\Opera GX\\opera.exe", "operaGx"},
        {"C:\\Opera\\1.2.3.x\\opera.exe", "opera"},
        {"C:\\Users\\ann\\AppData\\Local\\Yandex\\YandexBrowser\\Application\\browser.exe", "yandex"},
        {"C:\\Games\\Launcher\\browser.exe", nullptr}, // a generic name is nobody's without its place
        {"browser.exe", nullptr},
        {"C:\\Tools\\librewolf.exe", "librewolf"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> owners;
        for (const GuardedProgram& program : browserTable())
            if (runsProgram(c.path, program)) owners.push_back(program.scope);
        EXPECT_EQ(owners, c.scope ? std::vector<std::string>{c.scope} : std::vector<std::string>{}) << c.path;
    }
}

TEST(ProcessGuardRules, BrowserTitlesEndWithTheFirstOccurrenceOfASuffix) {
    struct Case {
        const char* title;
        const char* suffix; // nullptr: no browser window
    };
    const Case cases[] = {
        {"Home - Windows Internet Explorer", "Internet Explorer"},
        {"Notes - Mozilla Firefox", "Mozilla Firefox"}, // not a Mozilla window
        {"Start - Mozilla", "Mozilla"},
        {"Mozilla", "Mozilla"},
        {"Speed Dial - Opera", "Opera"},
        {"Opera - Opera", nullptr}, // the first "Opera" is not the one at the end
        {"Mozilla Firefox - Mozilla", nullptr},
        {"News - Netscape", "Netscape"},
        {"Netscape Navigator", nullptr},
        {"Home - windows internet explorer", nullptr}, // titles are compared as written
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const char* suffix = browserTitleSuffix(c.title);
        EXPECT_EQ(suffix ? std::string(suffix) : "(none)", c.suffix ? c.suffix : "(none)") << c.title;
    }
}

// The hot keys find the Chromium browsers, whose titles end in the page's title, by executable
// and window class together; the older browsers by their title endings, whatever runs them.
TEST(ProcessGuardRules, BrowserWindowsAreKnownByTitleEndingOrByExecutableAndClass) {
    struct Case {
        const char* title;
        const char* className;
        const char* path;
        bool browser;
    };
    const Case cases[] = {
        {"Home - Windows Internet Explorer", "IEFrame", "C:\\IE\\iexplore.exe", true},
        {"Notes - Mozilla Firefox", "QvFakeApp", "C:\\Tools\\other.exe", true},
        {"New Tab", "Chrome_WidgetWin_1", "C:\\Chrome\\Application\\CHROME.EXE", true},
        {"New tab - Microsoft Edge", "Chrome_WidgetWin_1", "C:\\Edge\\msedge.exe", true},
        {"Start Page - Brave", "Chrome_WidgetWin_1", "C:\\Brave\\brave.exe", true},
        {"Vivaldi", "Chrome_WidgetWin_1", "vivaldi.exe", true},
        {"Save As", "#32770", "C:\\Chrome\\chrome.exe", false},         // the browser's dialog
        {"Slack", "Chrome_WidgetWin_1", "C:\\Slack\\slack.exe", false}, // another program of the same class
        {"Chat", "Chrome_WidgetWin_1", "C:\\Old\\chrome.exe.bak", false},
        {"Home", "IEFrame", "C:\\IE\\iexplore.exe", false}, // no class is listed for the older ones
    };
    for (const Case& c : cases)
        EXPECT_EQ(isBrowserWindow(c.title, c.className, c.path), c.browser) << c.title << " / " << c.path;
}

TEST(ProcessGuardRules, WindowIsRecordedOnceByTitleAndOnlyWithItsExecutable) {
    WindowRecordRule visible(kProgramManager);
    EXPECT_FALSE(visible.admit("", "C:\\a.exe"));
    EXPECT_FALSE(visible.admit("Program Manager", "C:\\explorer.exe"));
    EXPECT_FALSE(visible.admit("Letter", "")) << "unreadable executable";
    EXPECT_TRUE(visible.admit("Letter", "C:\\writer.exe")) << "the refused window did not take the title";
    EXPECT_FALSE(visible.admit("Letter", "C:\\reader.exe")) << "second window of the same title";
    EXPECT_TRUE(visible.admit("letter", "C:\\reader.exe")) << "titles compare with case";
    EXPECT_TRUE(visible.admit("program manager", "C:\\p.exe")) << "only the exact name is the shell's";

    WindowRecordRule all("PROGRAM MANAGER");
    EXPECT_FALSE(all.admit("PROGRAM MANAGER", "C:\\EXPLORER.EXE"));
    EXPECT_TRUE(all.admit("LETTER", "C:\\WRITER.EXE"));
}

TEST(ProcessGuardRules, PromptsNameTheProgram) {
    EXPECT_EQ(closeProgramPrompt("Firefox"),
              "Firefox is open.\nTo Quillonvastrene tracks it's necessary to close it.\nDo you want to close "
              "Firefox now?\nIf you select 'No', only some part of history will be cleaned.");
    EXPECT_EQ(
        closeProgramPrompt("MSN Explorer"),
        "MSN Explorer is open.\nTo Quillonvastrene tracks it's necessary to EXIT it.\nTo exit MSN Explorer, "
        "right-click on its tray icon and select Exit MSN Explorer.\nIf you have already exited MSN "
        "Explorer click 'Yes'.\nOtherwise select 'No', but only some part of history will be cleaned.");
}

TEST(ProcessGuardRules, CleanSelectsTheBrowserGroupsOfItsOptionsInGroupOrder) {
    struct Case {
        std::vector<const char*> on;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {{}, {}},
        {{"ie.mostPopularSites", "ie.lastSession", "ie.compatCacheIndexDat", "ie.privacIEIndexDat",
          "firefox.bookmarks", "apps.toolbarSearch", "windows.clipboard"},
         {}},
        {{"opera.speedDial", "ie.cookiesIndexDat"}, {0, 1, 2, 3, 5}},
        {{"chrome.passwords", "netscape.cache", "mozilla.history", "firefox.purgeDeleted",
          "safari.downloads"},
         {4, 8, 6, 7, 9}},
        {{"ie.history", "ie.downloads", "opera.cookies"}, {0, 1, 2, 3, 5}},
        // A download box alone selects its browser, hidden as it is.
        {{"vivaldi.downloads", "brave.cache", "edge.history", "chrome.cookies"}, {9, 10, 11, 12}},
    };
    for (const Case& c : cases) {
        OptionSet options;
        options.resetToDefaults();
        for (const OptionRef& option : checkboxOptions())
            setOn(options, option, false);
        std::string names;
        for (const char* name : c.on) {
            setOn(options, *findOption(name), true);
            names += std::string(name) + " ";
        }
        EXPECT_EQ(browserRowsSelectedBy(OptionSetGates(options)), c.rows) << names;
    }
}

// An unattended run leaves out an option whose data a running browser holds: its group's rows,
// every browser for the toolbar search history, none for data no browser holds open.
TEST(ProcessGuardRules, RowsHoldingAnOptionsData) {
    std::vector<int> everyRow;
    for (int row = 0; row < kBrowserCount; ++row)
        everyRow.push_back(row);
    ASSERT_EQ(browserTable().size(), everyRow.size());
    const struct {
        const char* option;
        std::vector<int> rows;
    } cases[] = {
        {"chrome.cache", {9}},         {"ie.cookiesIndexDat", {0, 1, 2, 3}},
        {"firefox.purgeDeleted", {4}}, {"apps.toolbarSearch", everyRow},
        {"firefox.bookmarks", {}},     {"windows.recentItems", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(browserRowsHolding(c.option), c.rows) << c.option;
}
