// The words of an unattended run (vorn.exe /clean ...): what they ask for, the usage text and the
// exit codes a script or the Task Scheduler reads.
#pragma once

#include <string>
#include <vector>

enum ExitCode {
    kExitAllWent = 0,           // the clean ended and everything selected went
    kExitWrongCommandLine = 1,  // a word is unknown, missing or out of place
    kExitItemsStayed = 2,       // the clean ended and some items stayed
    kExitRefused = 3,           // /select or /close under a password, or another clean is running
    kExitSettingsUnreadable = 4 // settings.dat unreadable or of the wrong kind: nothing was removed
};

enum class CommandAction { Usage, List, Clean, Preview };

struct CommandRequest {
    CommandAction action = CommandAction::Usage;
    bool close = false;                 // /close: the running browsers are closed before the clean
    bool select = false;                // /select given: `selection` replaces the stored selection
    std::vector<std::string> selection; // option keys, groups expanded, each once, in table order
    std::string reportPath;             // /report FILE, empty without it
    std::string error;                  // why the words are wrong; empty when they are right
};

// Reads the words after the program's name. `keys` are the option keys /select accepts, in their
// order; "scope.*" stands for every key of that scope. Words are matched without regard to case
// and start with '/' or '-'.
CommandRequest parseCommandLine(const std::vector<std::string>& words, const std::vector<std::string>& keys);

// What /? prints; also shown under the message of a wrong command line.
std::string usageText();

// The exit code of a clean that ended with `stayed` items left.
int exitCodeAfterClean(unsigned long long stayed);

// One line of /list: "[x] chrome.cache  Clear Cache".
std::string listLine(const std::string& key, const std::string& label, bool on);
