// What the process guard knows without asking Windows: the programs it looks for, how a window's
// executable and title are recognised, which windows its lists record, the prompt texts and which
// browsers a clean selects.
#pragma once

#include "engine/run/TaskTable.h"
#include "options/ChromiumBrowsers.h"
#include "options/FirefoxBrowsers.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

struct GuardedProgram {
    const char* displayName; // shown in the prompts
    const char* executable;  // file name of the program's executable
    // The option scope of the browser's page ("ie" for the whole Internet Explorer family);
    // nullptr for programs that are no browser.
    const char* scope = nullptr;
    // The class of the program's own windows, for browsers whose titles end in the page's title
    // alone; nullptr for the browsers known by their title endings.
    const char* windowClass = nullptr;
    // Where the executable lies, for an executable whose name other programs share: alternatives
    // separated by '|', each the names of the folders directly above the executable, as in
    // "Chromium\\Application", '#' standing for a folder named by a four-part version number
    // ("105.0.4970.21"). nullptr: any program of that name that no other program's mark claims.
    const char* installMark = nullptr;
};

// The browsers in the order in which they are offered for closing and polled: the first four are
// the Internet Explorer family, Firefox fifth; the Chromium browsers follow in their rows' order,
// then the Firefox family's other rows.
const int kBrowserCount = 8 + kChromiumBrowserCount + kFirefoxBrowserCount; // eight without a row
const std::vector<GuardedProgram>& browserTable();

// The browser groups, named by their option scope, in the order in which a clean offers them for
// closing and a watch cleans them.
const std::vector<std::string>& browserScopes();
// Rows of the browser table whose browsers belong to the scope's page.
std::vector<int> browserRowsOf(const std::string& scope);

extern const GuardedProgram kSkype;
extern const GuardedProgram kSkypePm;
extern const char kAolExplorer[]; // its companion is closed along with it
extern const char kAolCompanionExecutable[];
extern const char kMsnExplorer[];    // cannot be closed from outside: the user quits it
extern const char kProgramManager[]; // the desktop's shell window, never touched

// True when the part of the path after its last backslash is the executable's name, regardless
// of (ASCII) case.
bool matchesExecutable(const std::string& path, const std::string& executable);

// True when the executable at this path is the program's: its name matches and, of the programs
// of the browser table and this one that share the name, the program's install mark is the one
// that claims the path (the longest matching alternative wins; a program without a mark takes a
// path no mark claims). So a Chromium in "Chromium\Application" is not Chrome, an Opera in a
// version folder is not the Opera of old, and a "browser.exe" elsewhere is nobody's.
bool runsProgram(const std::string& path, const GuardedProgram& program);

// The browser title suffix that ends this title, or nullptr. A suffix counts only when its first
// occurrence in the title is the one at the end ("Opera - Opera" is no browser window). No suffix
// is the end of another, so at most one matches.
const char* browserTitleSuffix(const std::string& title);

// Whether the hidden hot keys and "Close All Browsers" act on this window: its title ends in a
// browser suffix, or its executable and class are those of a browser of the table.
bool isBrowserWindow(const std::string& title, const std::string& className,
                     const std::string& executablePath);

// The recording rules of the window lists: a window is recorded when it has a title, is not the
// shell's own window, has a title not yet recorded and an executable path. The caller hands in
// the title as the list keeps it (upper-cased for the all-window list) and the name to exclude
// in the same form.
class WindowRecordRule {
  public:
    explicit WindowRecordRule(std::string excludedTitle) : excludedTitle_(std::move(excludedTitle)) {}
    // Remembers the title when the window is recorded.
    bool admit(const std::string& title, const std::string& path);

  private:
    std::string excludedTitle_;
    std::set<std::string> titles_;
};

// The question asked before closing a program.
std::string closeProgramPrompt(const std::string& displayName);
extern const char kSkypePrompt[];
extern const char kSkypeDeclinedMessage[];

// Rows of the browser table (0-based) whose windows the pre-check of a clean offers to close with
// these option values: the groups with at least one of their options on, in the groups' order.
// A group's options are its scope's five category options and the scope's other options whose data
// the running browser holds open.
std::vector<int> browserRowsSelectedBy(const GateValues& values);
// Rows of the browser table whose running copy holds the data of this option open: its group's
// rows, every row for the toolbar search history, none for an option no browser holds.
std::vector<int> browserRowsHolding(const std::string& option);
