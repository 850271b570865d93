#include "app/TreeItems.h"

#include "options/ChromiumBrowsers.h"
#include "options/FirefoxBrowsers.h"
#include "pages/PageIds.h"

#include <iterator>

const std::vector<TreeItemSpec>& treeItems(int view) {
    static const std::vector<TreeItemSpec> options = [] {
        std::vector<TreeItemSpec> items = {
            {"What to Clear", kPageWhatToClear, kPageWhatToClear, -1},
            {"Browser History", kPageBrowserHint, kPageWhatToClearBrowsers, 0},
            {"Internet Explorer", kPageInternetExplorer, kPageInternetExplorer, 1},
            {"MSN Explorer", kPageInternetExplorer, kPageInternetExplorer, 1},
            {"AOL Explorer", kPageInternetExplorer, kPageInternetExplorer, 1},
            {"Maxthon (MyIE2)", kPageInternetExplorer, kPageInternetExplorer, 1},
            {kFirefoxBrowsers[0].pageLabel, kFirefoxBrowsers[0].pageId, kFirefoxBrowsers[0].pageId, 1},
            {"Safari", kPageSafari, kPageSafari, 1},
            {"Opera", kPageOpera, kPageOpera, 1},
        };
        for (const ChromiumBrowser& browser : kChromiumBrowsers)
            items.push_back({browser.pageLabel, browser.pageId, browser.pageId, 1});
        for (int row = 1; row < kFirefoxBrowserCount; ++row)
            items.push_back({kFirefoxBrowsers[row].pageLabel, kFirefoxBrowsers[row].pageId,
                             kFirefoxBrowsers[row].pageId, 1});
        items.push_back({"Browser folders", kPageBrowserFolders, kPageBrowserFolders, 1});
        const TreeItemSpec rest[] = {
            {"Windows History", kPageWindows, kPageWindows, 0},
            {"Application History", kPageApplications, kPageApplications, 0},
            {"Cookies to keep", kPageCookiesToKeep, kPageCookiesToKeep, 0},
            {"Settings", kPageSettings, kPageSettings, -1},
            {"Shredder option", kPageShredder, kPageShredder, -1},
        };
        items.insert(items.end(), std::begin(rest), std::end(rest));
        return items;
    }();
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
