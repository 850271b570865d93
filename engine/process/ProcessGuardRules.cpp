#include "engine/process/ProcessGuardRules.h"

#include "options/OptionTable.h"
#include "options/PlainText.h"

#include <algorithm>

namespace {

const char* const kBrowserSuffixes[] = {"Internet Explorer", "Opera", "Mozilla Firefox", "Netscape",
                                        "Mozilla"};

// Only the options whose data the running browser holds open select a group (options/OptionTable.cpp):
// bookmarks, the most-popular list, the last session and the extra index.dat files do not.
std::vector<std::string> groupOptions(const std::string& scope) {
    return groupOptionNames(scope, kHeldWhileRunning);
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

// "105.0.4970.21": four dot-separated numbers, as the Chromium browsers number their versions (the
// Opera of old was numbered in two parts).
bool isVersionFolder(const std::string& name) {
    int parts = 1;
    bool digitSeen = false;
    for (char c : name) {
        if (c == '.') {
            if (!digitSeen) return false;
            ++parts;
            digitSeen = false;
        } else if (c >= '0' && c <= '9') {
            digitSeen = true;
        } else {
            return false;
        }
    }
    return digitSeen && parts == 4;
}

std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// The number of folders of the longest alternative of the mark that the folders directly above
// the executable match; 0 for a mark that does not claim the path, -1 for no mark.
int markClaim(const std::string& path, const char* mark) {
    if (!mark) return -1;
    std::vector<std::string> folders = splitAt(path, '\\');
    folders.pop_back(); // the executable
    int best = 0;
    for (const std::string& alternative : splitAt(mark, '|')) {
        const std::vector<std::string> wanted = splitAt(alternative, '\\');
        if (wanted.size() > folders.size()) continue;
        bool matches = true;
        for (size_t i = 0; i < wanted.size() && matches; ++i) {
            const std::string& folder = folders[folders.size() - wanted.size() + i];
            matches = wanted[i] == "#" ? isVersionFolder(folder) : sameNoCase(folder, wanted[i]);
        }
        if (matches) best = std::max(best, static_cast<int>(wanted.size()));
    }
    return best;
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
    static const std::vector<GuardedProgram> table = [] {
        std::vector<GuardedProgram> programs = {
            {"Internet Explorer", "iexplore.exe", "ie"},
            {"MSN Explorer", "msn6.exe", "ie"},
            {"AOL Explorer", "aexplore.exe", "ie"},
            {"Maxthon2", "Maxthon.exe", "ie"},
            {kFirefoxBrowsers[0].programName, kFirefoxBrowsers[0].executable, kFirefoxBrowsers[0].scope,
             kFirefoxBrowsers[0].windowClass},
            {"Opera", "Opera.exe", "opera"},
            {"Mozilla", "mozilla.exe", "mozilla"},
            {"Netscape", "netscape.exe", "netscape"},
            {"Safari", "safari.exe", "safari"},
        };
        for (const ChromiumBrowser& browser : kChromiumBrowsers)
            programs.push_back({browser.programName, browser.executable, browser.scope, kChromiumWindowClass,
                                browser.installMark});
        for (int row = 1; row < kFirefoxBrowserCount; ++row)
            programs.push_back({kFirefoxBrowsers[row].programName, kFirefoxBrowsers[row].executable,
                                kFirefoxBrowsers[row].scope, kFirefoxBrowsers[row].windowClass});
        return programs;
    }();
    return table;
}

const std::vector<std::string>& browserScopes() {
    static const std::vector<std::string> scopes = [] {
        std::vector<std::string> list = {"ie",      kFirefoxBrowsers[0].scope, "safari", "opera", "mozilla",
                                         "netscape"};
        for (const ChromiumBrowser& browser : kChromiumBrowsers)
            list.push_back(browser.scope);
        for (int row = 1; row < kFirefoxBrowserCount; ++row)
            list.push_back(kFirefoxBrowsers[row].scope);
        return list;
    }();
    return scopes;
}

std::vector<int> browserRowsOf(const std::string& scope) {
    std::vector<int> rows;
    for (int row = 0; row < kBrowserCount; ++row)
        if (const char* own = browserTable()[static_cast<std::size_t>(row)].scope; own && scope == own)
            rows.push_back(row);
    return rows;
}

bool matchesExecutable(const std::string& path, const std::string& executable) {
    const size_t slash = path.rfind('\\');
    return sameNoCase(path.substr(slash == std::string::npos ? 0 : slash + 1), executable);
}

bool runsProgram(const std::string& path, const GuardedProgram& program) {
    if (!matchesExecutable(path, program.executable)) return false;
    const int claim = markClaim(path, program.installMark);
    if (claim == 0) return false;
    for (const GuardedProgram& other : browserTable()) {
        if (!sameNoCase(other.executable, program.executable)) continue;
        const int theirs = markClaim(path, other.installMark);
        if (theirs > 0 && theirs > claim) return false;
    }
    return true;
}

const char* browserTitleSuffix(const std::string& title) {
    for (const char* suffix : kBrowserSuffixes) {
        const size_t at = title.find(suffix);
        if (at != std::string::npos && at + std::char_traits<char>::length(suffix) == title.size())
            return suffix;
    }
    return nullptr;
}

bool isBrowserWindow(const std::string& title, const std::string& className,
                     const std::string& executablePath) {
    if (browserTitleSuffix(title)) return true;
    for (const GuardedProgram& browser : browserTable())
        if (browser.windowClass && className == browser.windowClass && runsProgram(executablePath, browser))
            return true;
    return false;
}

bool WindowRecordRule::admit(const std::string& title, const std::string& path) {
    if (title.empty() || title == excludedTitle_ || path.empty()) return false;
    return titles_.insert(title).second;
}

std::string closeProgramPrompt(const std::string& displayName) {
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
    for (const std::string& scope : browserScopes()) {
        bool selected = false;
        for (const std::string& option : groupOptions(scope))
            selected = selected || values.isOn(option);
        if (!selected) continue;
        const std::vector<int> group = browserRowsOf(scope);
        rows.insert(rows.end(), group.begin(), group.end());
    }
    return rows;
}

std::vector<int> browserRowsHolding(const std::string& option) {
    std::vector<int> rows;
    const OptionRef* found = findOption(option);
    if (found && found->has(kHeldByEveryBrowser)) {
        for (int row = 0; row < kBrowserCount; ++row)
            rows.push_back(row);
        return rows;
    }
    for (const std::string& scope : browserScopes())
        for (const std::string& member : groupOptions(scope))
            if (option == member) {
                const std::vector<int> group = browserRowsOf(scope);
                rows.insert(rows.end(), group.begin(), group.end());
            }
    return rows;
}
