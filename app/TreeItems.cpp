#include "app/TreeItems.h"

#include "pages/PageIds.h"

const std::vector<TreeItemSpec>& treeItems(int view) {
    static const std::vector<TreeItemSpec> options = {
        {"What to Clear", kPageWhatToClear, kPageWhatToClear, -1},
        {"Browser History", kPageBrowserHint, kPageWhatToClearBrowsers, 0},
        {"Internet Explorer", kPageInternetExplorer, kPageInternetExplorer, 1},
        {"MSN Explorer", kPageInternetExplorer, kPageInternetExplorer, 1},
        {"AOL Explorer", kPageInternetExplorer, kPageInternetExplorer, 1},
        {"Maxthon (MyIE2)", kPageInternetExplorer, kPageInternetExplorer, 1},
        {"Mozilla Firefox", kPageFirefox, kPageFirefox, 1},
        {"Safari", kPageSafari, kPageSafari, 1},
        {"Opera", kPageOpera, kPageOpera, 1},
        {"Google Chrome", kPageChrome, kPageChrome, 1},
        {"Microsoft Edge", kPageEdge, kPageEdge, 1},
        {"Brave", kPageBrave, kPageBrave, 1},
        {"Vivaldi", kPageVivaldi, kPageVivaldi, 1},
        {"Windows History", kPageWindows, kPageWindows, 0},
        {"Application History", kPageApplications, kPageApplications, 0},
        {"Settings", kPageSettings, kPageSettings, -1},
        {"Shredder option", kPageShredder, kPageShredder, -1},
    };
    static const std::vector<TreeItemSpec> help = {
        {"About", kPageAbout, kPageAbout, -1},
        {"Help", kPageHelp, kPageHelp, -1},
        {"Check for updates", kPageCheckUpdates, kPageCheckUpdates, -1},
    };
    return view == kTreeViewHelp ? help : options;
}

int firstPageOf(int view) {
    return view == kTreeViewHelp ? kPageAbout : kPageWhatToClear;
}
