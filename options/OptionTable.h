// The option catalogue: every check-box option a row, with its page dialog and control, how it is
// stored, and what the rest of the program derives from it (quick select, the nothing-selected
// check, the command line's keys, the process guard's and the browser-close watch's groups).
#pragma once

#include "options/OptionSet.h"

#include <string>
#include <vector>

// What an option takes part in beyond its page.
enum OptionTrait : unsigned {
    kQuickSelect = 0x1,       // quick select ticks it
    kCountsAsSelection = 0x2, // on, it makes a clean worth starting
    kHeldWhileRunning = 0x4, // its group's program holds its data while it runs: the guard offers to close it
    kHeldByEveryBrowser = 0x8, // every running browser holds its data (the toolbar search history)
};

struct OptionRef {
    std::string name;                  // "scope.item"
    int dialogId;                      // the page template that shows it
    int controlId;                     // its check box on that page
    std::uint32_t BrowserWords::*word; // browser options: a bit of a category word
    std::uint32_t bit;
    Flag& (*flag)(OptionSet&); // other options: a flag of the record
    unsigned traits = 0;       // OptionTrait bits
    // The browser scope whose running browsers hold its data and whose closing runs its task, or
    // "skype"; empty for none.
    std::string group;
    // Its place among its group's tasks when the group's program closes; 0 when not run then.
    int watchPlace = 0;

    bool has(OptionTrait trait) const { return (traits & trait) != 0; }
};

bool isOn(const OptionSet& options, const OptionRef& option);
void setOn(OptionSet& options, const OptionRef& option, bool on);

// The catalogue, in the order of the command line's list.
const std::vector<OptionRef>& checkboxOptions();
const OptionRef* findOption(const std::string& name); // nullptr for an unknown name

// The options a clean runs on, the keys of the command line's /select and /list: every option but
// the program's own settings (What to Clear's, the Settings and Shredder pages').
bool isCleanOption(const OptionRef& option);
// The names of the group's options with the trait, in catalogue order.
std::vector<std::string> groupOptionNames(const std::string& group, OptionTrait trait);
// The names of the group's options that run when its program closes, in their watch order.
std::vector<std::string> watchOptionNames(const std::string& group);
// The names of the options with the trait, in catalogue order.
std::vector<std::string> optionNamesWith(OptionTrait trait);

// A page's share of quick select: the options it ticks, in the page's order.
struct QuickSelectShare {
    int dialogId;
    std::vector<const char*> optionNames;
};
const std::vector<QuickSelectShare>& quickSelectSet();

// Ticks the whole quick-select set in the record, as if every page had applied its share.
void applyQuickSelect(OptionSet& options);
