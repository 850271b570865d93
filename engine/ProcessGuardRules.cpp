/*
 * Matches windows and executables against a table of browsers and other guarded programs, maps
 * clean options onto rows of that table, and builds the prompts shown when such a program has to
 * be closed. A window counts as a browser when its title ends in a known suffix, or when it has
 * the Chromium window class and the executable's file name matches. browserGroups ties option
 * names to rows, and browserRowsSelectedBy and browserRowsHolding read that mapping from opposite
 * sides.
 */
#include "engine/ProcessGuardRules.h"

namespace {

// A window whose title ends with one of these counts as a browser window, whatever program owns
// it.
const char* const kBrowserSuffixes[] = {"Internet Explorer", "Opera", "Mozilla Firefox", "Netscape",
                                        "Mozilla"};

// Option names, and the browser rows they select when any one of them is on.
struct BrowserGroup {
    std::vector<const char*> options;
    std::vector<int> rows;
};

// Only the options whose data the running browser holds open select a group: bookmarks, the
// most-popular list, the last session and the extra index.dat files do not.
const std::vector<BrowserGroup>& browserGroups() {
    // The row numbers follow browserTable's order. The Internet Explorer options select rows 0 to
    // 3 (Internet Explorer, MSN Explorer, AOL Explorer, Maxthon2), and each other group selects
    // its own browser's row.
    static const std::vector<BrowserGroup> groups = {
        {{"ie.history", "ie.cache", "ie.cookies", "ie.passwords", "ie.downloads", "ie.historyIndexDat",
          "ie.cacheIndexDat", "ie.cookiesIndexDat"},
         {0, 1, 2, 3}},
        {{"firefox.history", "firefox.cache", "firefox.cookies", "firefox.passwords", "firefox.downloads",
          "firefox.purgeDeleted"},
         {4}},
        {{"safari.history", "safari.cache", "safari.cookies", "safari.passwords", "safari.downloads"}, {8}},
        {{"opera.history", "opera.cache", "opera.cookies", "opera.passwords", "opera.downloads",
          "opera.speedDial"},
         {5}},
        {{"mozilla.history", "mozilla.cache", "mozilla.cookies", "mozilla.passwords", "mozilla.downloads"},
         {6}},
        {{"netscape.history", "netscape.cache", "netscape.cookies", "netscape.passwords",
          "netscape.downloads"},
         {7}},
        {{"chrome.history", "chrome.cache", "chrome.cookies", "chrome.passwords", "chrome.downloads"}, {9}},
        {{"edge.history", "edge.cache", "edge.cookies", "edge.passwords", "edge.downloads"}, {10}},
        {{"brave.history", "brave.cache", "brave.cookies", "brave.passwords", "brave.downloads"}, {11}},
        {{"vivaldi.history", "vivaldi.cache", "vivaldi.cookies", "vivaldi.passwords", "vivaldi.downloads"}, {12}},
    };
    return groups;
}

// ASCII-only lower-casing, which gives the same result in every locale.
char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string replaceAll(std::string text, const std::string& marker, const std::string& value) {
    // The search resumes after the inserted value, so a value that itself contains the marker is
    // not replaced again.
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
        text.replace(at, marker.size(), value);
    return text;
}

// Every browser built on Chromium gives its windows this class.
const char kChromiumWindowClass[] = "Chrome_WidgetWin_1";

} // namespace

const GuardedProgram kSkype = {"Skype", "skype.exe"};
const GuardedProgram kSkypePm = {"SkypePM", "skypepm.exe"};
const char kAolExplorer[] = "AOL Explorer";
const char kAolCompanionExecutable[] = "aolsoftware.exe";
const char kMsnExplorer[] = "MSN Explorer";
const char kProgramManager[] = "Program Manager";

const char kSkypePrompt[] =
    "Skype is running!\nTo clear Skype history it's necessary to EXIT it.\nTo exit Skype, right-click on its "
    "tray icon and select 'Quit'.\nIf you have already exited Skype click 'Yes'.\nIf you don't want to exit "
    "Skype now, select 'No', but none parts of Skype history will be cleaned.";
const char kSkypeDeclinedMessage[] = "You selected not to clear Skype history!";

const std::vector<GuardedProgram>& browserTable() {
    // Only the Chromium-based entries carry a window class, so only they can match by class in
    // isBrowserWindow.
    static const std::vector<GuardedProgram> table = {
        {"Internet Explorer", "iexplore.exe"},
        {"MSN Explorer", "msn6.exe"},
        {"AOL Explorer", "aexplore.exe"},
        {"Maxthon2", "Maxthon.exe"},
        {"Firefox", "firefox.exe"},
        {"Opera", "Opera.exe"},
        {"Mozilla", "mozilla.exe"},
        {"Netscape", "netscape.exe"},
        {"Safari", "safari.exe"},
        {"Chrome", "chrome.exe", kChromiumWindowClass},
        {"Microsoft Edge", "msedge.exe", kChromiumWindowClass},
        {"Brave", "brave.exe", kChromiumWindowClass},
        {"Vivaldi", "vivaldi.exe", kChromiumWindowClass},
    };
    return table;
}

bool matchesExecutable(const std::string& path, const std::string& executable) {
    const size_t slash = path.rfind('\\');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    // Compares the whole file name after the last backslash, case-insensitively: "C:\x\Chrome.EXE"
    // matches "chrome.exe", while "C:\x\mychrome.exe" fails this length test.
    if (path.size() - start != executable.size()) return false;
    for (size_t i = 0; i < executable.size(); ++i)
        if (asciiLower(path[start + i]) != asciiLower(executable[i])) return false;
    return true;
}

const char* browserTitleSuffix(const std::string& title) {
    for (const char* suffix : kBrowserSuffixes) {
        // Only the first occurrence of each suffix is checked, and it must end the title. For
        // example, "Start Page - Opera" returns "Opera"; the result is null when no suffix ends
        // the title.
        const size_t at = title.find(suffix);
        if (at != std::string::npos && at + std::char_traits<char>::length(suffix) == title.size())
            return suffix;
    }
    return nullptr;
}

bool isBrowserWindow(const std::string& title, const std::string& className, const std::string& executablePath) {
    if (browserTitleSuffix(title)) return true;
    // A Chromium window class alone is not enough; the executable must also be that browser's.
    for (const GuardedProgram& browser : browserTable())
        if (browser.windowClass && className == browser.windowClass && matchesExecutable(executablePath, browser.executable))
            return true;
    return false;
}

bool WindowRecordRule::admit(const std::string& title, const std::string& path) {
    if (title.empty() || title == excludedTitle_ || path.empty()) return false;
    // Each distinct title is admitted once; a repeat returns false because the set already holds
    // it.
    return titles_.insert(title).second;
}

std::string closeProgramPrompt(const std::string& displayName) {
    // MSN Explorer gets the wording about exiting from its tray icon, and every other program gets
    // a question about closing it now; every %s becomes the display name.
    const std::string text = displayName == kMsnExplorer
                                 ? "%s is open.\nTo Quillonvastrene tracks it's necessary to EXIT it.\nTo "
                                   "exit %s, right-click on its "
                                   "tray icon and select Exit %s.\nIf you have already exited %s click "
                                   "'Yes'.\nOtherwise select 'No', "
                                   "but only some part of history will be cleaned."
                                 : "%s is open.\nTo Quillonvastrene tracks it's necessary to close it.\nDo "
                                   "you want to close %s now?\n"
                                   "If you select 'No', only some part of history will be cleaned.";
    return replaceAll(text, "%s", displayName);
}

std::vector<int> browserRowsSelectedBy(const GateValues& values) {
    std::vector<int> rows;
    for (const BrowserGroup& group : browserGroups()) {
        bool selected = false;
        for (const char* option : group.options)
            selected = selected || values.isOn(option);
        if (selected) rows.insert(rows.end(), group.rows.begin(), group.rows.end());
    }
    return rows;
}

std::vector<int> browserRowsHolding(const std::string& option) {
    std::vector<int> rows;
    // The toolbar search option is held by every browser row; an option that no group lists gives
    // an empty list.
    if (option == "apps.toolbarSearch") {
        for (int row = 0; row < kBrowserCount; ++row) rows.push_back(row);
        return rows;
    }
    for (const BrowserGroup& group : browserGroups())
        for (const char* member : group.options)
            if (option == member) rows.insert(rows.end(), group.rows.begin(), group.rows.end());
    return rows;
}
