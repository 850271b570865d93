// Every check-box option by its name, its page dialog and control, and the quick-select set.
#pragma once

#include "options/OptionSet.h"

#include <string>
#include <vector>

struct OptionRef {
    std::string name;                  // "scope.item"
    int dialogId;                      // the page template that shows it
    int controlId;                     // its check box on that page
    std::uint32_t BrowserWords::*word; // browser options: a bit of a category word
    std::uint32_t bit;
    Flag& (*flag)(OptionSet&); // other options: a flag of the record
};

bool isOn(const OptionSet& options, const OptionRef& option);
void setOn(OptionSet& options, const OptionRef& option, bool on);

const std::vector<OptionRef>& checkboxOptions();
const OptionRef* findOption(const std::string& name); // nullptr for an unknown name

// A page's share of quick select: the options it ticks, in the page's order.
struct QuickSelectShare {
    int dialogId;
    std::vector<const char*> optionNames;
};
const std::vector<QuickSelectShare>& quickSelectSet();

// Ticks the whole quick-select set in the record, as if every page had applied its share.
void applyQuickSelect(OptionSet& options);
