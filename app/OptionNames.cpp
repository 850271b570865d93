/*
 * Turns the name of a report row into a readable label and a sort place. A row is first resolved
 * to its check-box option, either directly, through the first option of a gated step, or through
 * the threaded run row that performs the step. The label is the check box's text after the tree
 * caption of its page, and the place is that page's position in the options tree. Rows that
 * resolve to nothing keep their own name and sort last; resolved options whose page is not in the
 * tree sort after every tree item.
 */
#include "app/OptionNames.h"

#include "app/DialogLabels.h"
#include "app/TreeItems.h"
#include "engine/run/TaskTable.h"
#include "options/ChromiumBrowsers.h"
#include "options/FirefoxBrowsers.h"
#include "options/OptionTable.h"
#include "pages/ApplicationsPageIds.h"
#include "pages/InternetExplorerPageIds.h"
#include "pages/MozillaPageIds.h"
#include "pages/NetscapePageIds.h"
#include "pages/OperaPageIds.h"
#include "pages/PageIds.h"
#include "pages/SafariPageIds.h"
#include "pages/SettingsPageIds.h"
#include "pages/ShredderPageIds.h"
#include "pages/WhatToClearPageIds.h"
#include "pages/WindowsPageIds.h"

#include <climits>

namespace {

// The page each template makes.
struct PageTemplate {
    int templateId;
    int pageId;
};
const PageTemplate kPageTemplates[] = {
    {IDD_PAGE_IE, kPageInternetExplorer}, {IDD_PAGE_SAFARI, kPageSafari},
    {IDD_PAGE_OPERA, kPageOpera},         {IDD_PAGE_MOZILLA, kPageMozilla},
    {IDD_PAGE_NETSCAPE, kPageNetscape},   {IDD_PAGE_WINDOWS, kPageWindows},
    {IDD_PAGE_APPS, kPageApplications},   {IDD_PAGE_SETTINGS, kPageSettings},
    {IDD_PAGE_SHREDDER, kPageShredder},   {IDD_PAGE_WHAT_TO_CLEAR, kPageWhatToClear},
};

// Looks in the fixed table first, then in the Chromium table, then in the Firefox table; 0 means
// no page matched.
int pageOfTemplate(int templateId) {
    for (const PageTemplate& page : kPageTemplates)
        if (page.templateId == templateId) return page.pageId;
    for (const ChromiumBrowser& browser : kChromiumBrowsers)
        if (browser.dialogId == templateId) return browser.pageId;
    for (const FirefoxBrowser& browser : kFirefoxBrowsers)
        if (browser.dialogId == templateId) return browser.pageId;
    return 0;
}

// The first item of the tree that shows the page, or -1.
int treeIndexOf(int templateId) {
    const int pageId = pageOfTemplate(templateId);
    const std::vector<TreeItemSpec>& items = treeItems(kTreeViewOptions);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].pageId == pageId) return static_cast<int>(i);
    return -1;
}

// Drops a trailing bracketed note at its last " (": "Cookies (all)" becomes "Cookies". A label
// that begins with " (" or has no " (" is kept whole.
std::string withoutClosingBrackets(std::string label) {
    if (!label.empty() && label.back() == ')') {
        const std::size_t open = label.rfind(" (");
        if (open != std::string::npos && open > 0) label.erase(open);
    }
    return label;
}

// The check-box option a report row stands for. A step that several options gate goes by its
// first ("ie.compatCacheIndexDat|ie.privacIEIndexDat", "apps.acrobatHistory+apps.acrobatCollections");
// an action the run performs itself goes by the option of the row that performs it.
const OptionRef* optionOfRow(const std::string& row) {
    // First the exact name. Then the part before the first '|' or '+': "a|b" resolves through "a".
    // Last, the gate of any threaded run row whose steps include a step by that name.
    if (const OptionRef* found = findOption(row)) return found;
    const std::size_t split = row.find_first_of("|+");
    if (split != std::string::npos) return findOption(row.substr(0, split));
    for (const TaskRow& taskRow : threadedRunRows())
        for (CleanStep step : taskRow.steps)
            if (row == cleanStepName(step)) return findOption(taskRow.gate);
    return nullptr;
}

} // namespace

std::string PageOptionNaming::name(const std::string& option) const {
    const OptionRef* found = optionOfRow(option);
    if (!found) return option;
    const std::string label = withoutClosingBrackets(checkBoxLabel(found->dialogId, found->controlId));
    // A check box with no label text falls back to the raw row name.
    if (label.empty()) return option;
    const int index = treeIndexOf(found->dialogId);
    // A page the tree does not show goes by its first group's caption.
    const std::string page = index >= 0 ? treeItems(kTreeViewOptions)[static_cast<std::size_t>(index)].text
                                        : checkBoxLabel(found->dialogId, -1);
    return page.empty() ? label : page + ": " + label;
}

int PageOptionNaming::place(const std::string& option) const {
    const OptionRef* found = optionOfRow(option);
    if (!found) return INT_MAX;
    const int index = treeIndexOf(found->dialogId);
    // A page missing from the tree sorts at the tree's size, after every tree item but before
    // unresolved rows, which sort at INT_MAX.
    return index >= 0 ? index : static_cast<int>(treeItems(kTreeViewOptions).size());
}
