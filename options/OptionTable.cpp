#include "options/OptionTable.h"

#include "options/ChromiumBrowsers.h"
#include "options/FirefoxBrowsers.h"

#include <algorithm>
#include <utility>

namespace {

enum Dialog {
    kDlgIe = 141,
    kDlgSafari = 143,
    kDlgOpera = 144,
    kDlgMozilla = 145,
    kDlgNetscape = 146,
    kDlgWhatToClear = 136,
    kDlgWindows = 77,
    kDlgApplications = 147,
    kDlgShredder = 148,
    kDlgSettings = 107,
};

constexpr std::uint32_t BrowserWords::*kHistory = &BrowserWords::history;
constexpr std::uint32_t BrowserWords::*kBookmarks = &BrowserWords::bookmarks;
constexpr std::uint32_t BrowserWords::*kCache = &BrowserWords::cache;
constexpr std::uint32_t BrowserWords::*kCookies = &BrowserWords::cookies;
constexpr std::uint32_t BrowserWords::*kPasswords = &BrowserWords::passwords;
constexpr std::uint32_t BrowserWords::*kDownloads = &BrowserWords::downloads;
constexpr std::uint32_t BrowserWords::*kPurge = &BrowserWords::purge;

// Traits, short for the table.
constexpr unsigned Q = kQuickSelect;
constexpr unsigned S = kCountsAsSelection;
constexpr unsigned H = kHeldWhileRunning;
constexpr unsigned QSH = Q | S | H;

OptionRef bitOption(std::string name, int dialog, int control, std::uint32_t BrowserWords::*word,
                    std::uint32_t bit, unsigned traits = 0, int watchPlace = 0) {
    std::string group = name.substr(0, name.find('.'));
    return OptionRef{std::move(name), dialog, control,          word,      bit,
                     nullptr,         traits, std::move(group), watchPlace};
}
OptionRef flagOption(std::string name, int dialog, int control, Flag& (*flag)(OptionSet&),
                     unsigned traits = 0, std::string group = {}, int watchPlace = 0) {
    return OptionRef{std::move(name), dialog,           control,   nullptr, 0, flag,
                     traits,          std::move(group), watchPlace};
}

#define QV_FLAG(member) [](OptionSet& o) -> Flag& { return o.member; }

// The watch runs a browser's tasks in its page's order, the Internet Explorer family's in an
// order of its own (the last column).
std::vector<OptionRef> makeTable() {
    std::vector<OptionRef> t = {
        bitOption("ie.history", kDlgIe, 917, kHistory, kBitIe, QSH, 1),
        bitOption("ie.historyIndexDat", kDlgIe, 927, kHistory, kBitIeIndexDat, QSH, 5),
        bitOption("ie.historyIndexDatAtStartup", kDlgIe, 947, kHistory, kBitIeIndexDatAtStartup),
        bitOption("ie.cache", kDlgIe, 921, kCache, kBitIe, QSH, 2),
        bitOption("ie.cacheIndexDat", kDlgIe, 933, kCache, kBitIeIndexDat, QSH, 6),
        bitOption("ie.cacheIndexDatAtStartup", kDlgIe, 949, kCache, kBitIeIndexDatAtStartup),
        bitOption("ie.cookies", kDlgIe, 936, kCookies, kBitIe, QSH, 7),
        bitOption("ie.cookiesIndexDat", kDlgIe, 943, kCookies, kBitIeIndexDat, QSH, 8),
        bitOption("ie.cookiesIndexDatAtStartup", kDlgIe, 958, kCookies, kBitIeIndexDatAtStartup),
        bitOption("ie.passwords", kDlgIe, 954, kPasswords, kBitIe, QSH, 3),
        bitOption("ie.downloads", kDlgIe, 955, kDownloads, kBitIe, QSH, 4),
        flagOption("ie.compatCacheIndexDat", kDlgIe, 1051, QV_FLAG(ie.compatCacheIndexDat), Q | S, "ie"),
        flagOption("ie.privacIEIndexDat", kDlgIe, 1052, QV_FLAG(ie.privacIEIndexDat), Q | S, "ie"),
        flagOption("ie.mostPopularSites", kDlgIe, 918, QV_FLAG(ie.mostPopularSites), Q, "ie", 9),
        flagOption("ie.lastSession", kDlgIe, 956, QV_FLAG(ie.lastSession), Q, "ie", 10),
    };

    // A Firefox-family browser's: its page's order is its watch order; the bookmarks go with the
    // history and select nothing, the purge is no selection of its own.
    static std::uint32_t BrowserWords::*const firefoxWords[] = {kHistory,   kBookmarks, kCache, kCookies,
                                                                kPasswords, kDownloads, kPurge};
    static const unsigned firefoxTraits[] = {QSH, 0, QSH, QSH, QSH, QSH, Q | H};
    static const int firefoxWatch[] = {1, 0, 2, 3, 4, 5, 0};
    std::vector<OptionRef> family;
    for (const FirefoxBrowser& b : kFirefoxBrowsers)
        for (int i = 0; i < kFirefoxItemCount; ++i)
            family.push_back(bitOption(b.option(static_cast<FirefoxItem>(i)), b.dialogId, b.controls[i],
                                       firefoxWords[i], b.bit, firefoxTraits[i], firefoxWatch[i]));
    // Firefox's options come where its page's did; its family's others after the Chromium browsers'.
    t.insert(t.end(), family.begin(), family.begin() + kFirefoxItemCount);

    struct FiveOptions {
        const char* scope;
        int dialog;
        std::uint32_t bit;
        int controls[5];
    };
    static const FiveOptions browsers[] = {
        {"mozilla", kDlgMozilla, kBitMozilla, {918, 922, 937, 955, 974}},
        {"netscape", kDlgNetscape, kBitNetscape, {919, 923, 938, 956, 975}},
        {"opera", kDlgOpera, kBitOpera, {920, 924, 939, 959, 976}},
        {"safari", kDlgSafari, kBitSafari, {968, 969, 970, 971, 972}},
    };
    static const char* const items[] = {"history", "cache", "cookies", "passwords", "downloads"};
    static std::uint32_t BrowserWords::*const words[] = {kHistory, kCache, kCookies, kPasswords, kDownloads};
    for (const FiveOptions& b : browsers)
        for (int i = 0; i < 5; ++i)
            t.push_back(bitOption(std::string(b.scope) + "." + items[i], b.dialog, b.controls[i], words[i],
                                  b.bit, QSH, i + 1));
    // A Chromium browser's items with a task are quick-selected, counted and watched; its hidden
    // downloads box only selects the browser for closing.
    for (const ChromiumBrowser& b : kChromiumBrowsers)
        for (int i = 0; i < kChromiumItemCount; ++i) {
            const bool task = i < kChromiumTaskItemCount;
            t.push_back(bitOption(b.option(static_cast<ChromiumItem>(i)), b.dialogId, b.controls[i], words[i],
                                  b.bit, task ? QSH : H, task ? i + 1 : 0));
        }
    t.insert(t.end(), family.begin() + kFirefoxItemCount, family.end());

    const std::vector<OptionRef> flags = {
        flagOption("opera.speedDial", kDlgOpera, 961, QV_FLAG(opera.speedDial), H, "opera", 6),

        flagOption("windows.recycleBin", kDlgWindows, 887, QV_FLAG(windows.recycleBin), Q | S),
        flagOption("windows.recentDocuments", kDlgWindows, 911, QV_FLAG(windows.recentDocuments), Q | S),
        flagOption("windows.recentItems", kDlgWindows, 914, QV_FLAG(windows.recentItems), Q | S),
        flagOption("windows.clipboard", kDlgWindows, 1113, QV_FLAG(windows.clipboard), Q | S),
        flagOption("windows.tempFolders", kDlgWindows, 1116, QV_FLAG(windows.tempFolders), Q | S),
        flagOption("windows.pageFileAtShutdown", kDlgWindows, 1134, QV_FLAG(windows.pageFileAtShutdown),
                   Q | S),
        flagOption("windows.runHistory", kDlgWindows, 1118, QV_FLAG(windows.runHistory), Q | S),
        flagOption("windows.searchFiles", kDlgWindows, 1119, QV_FLAG(windows.searchFiles), Q | S),
        flagOption("windows.searchComputers", kDlgWindows, 1123, QV_FLAG(windows.searchComputers), Q | S),
        flagOption("windows.userAssist", kDlgWindows, 1120, QV_FLAG(windows.userAssist), Q | S),
        flagOption("windows.streams", kDlgWindows, 1121, QV_FLAG(windows.streams), Q | S),
        flagOption("windows.openSaveMru", kDlgWindows, 1122, QV_FLAG(windows.openSaveMru), Q | S),
        flagOption("windows.jumpLists", kDlgWindows, 1251, QV_FLAG(windows.jumpLists), Q | S),
        flagOption("windows.thumbnailCache", kDlgWindows, 1252, QV_FLAG(windows.thumbnailCache), Q | S),
        flagOption("windows.explorerSearch", kDlgWindows, 1253, QV_FLAG(windows.explorerSearch), Q | S),
        flagOption("windows.errorReports", kDlgWindows, 1254, QV_FLAG(windows.errorReports), Q | S),
        // Folders forget their view settings with it: quick select leaves it to the user.
        flagOption("windows.folderViews", kDlgWindows, 1255, QV_FLAG(windows.folderViews), S),
        flagOption("windows.timeline", kDlgWindows, 1256, QV_FLAG(windows.timeline), Q | S),

        flagOption("apps.toolbarSearch", kDlgApplications, 952, QV_FLAG(apps.toolbarSearch),
                   Q | S | kHeldByEveryBrowser),
        flagOption("apps.officeMru", kDlgApplications, 1135, QV_FLAG(apps.officeMru), Q | S),
        flagOption("apps.mediaPlayer", kDlgApplications, 1136, QV_FLAG(apps.mediaPlayer), Q | S),
        flagOption("apps.googleDesktop", kDlgApplications, 1139, QV_FLAG(apps.googleDesktop), Q),
        flagOption("apps.skypeCalls", kDlgApplications, 1141, QV_FLAG(apps.skypeCalls), Q | H, "skype", 1),
        flagOption("apps.skypeChats", kDlgApplications, 1143, QV_FLAG(apps.skypeChats), Q | H, "skype", 2),
        flagOption("apps.skypePurge", kDlgApplications, 1146, QV_FLAG(apps.skypePurge), Q | H, "skype", 3),
        flagOption("apps.skypeOnQuit", kDlgApplications, 1148, QV_FLAG(apps.skypeOnQuit), Q),
        flagOption("apps.acrobatReaderRecent", kDlgApplications, 1155, QV_FLAG(apps.acrobatReaderRecent), Q),
        flagOption("apps.acrobatRecent", kDlgApplications, 1149, QV_FLAG(apps.acrobatRecent), Q),
        flagOption("apps.acrobatHistory", kDlgApplications, 1151, QV_FLAG(apps.acrobatHistory), Q),
        flagOption("apps.acrobatCollections", kDlgApplications, 1153, QV_FLAG(apps.acrobatCollections)),
        flagOption("apps.sevenZip", kDlgApplications, 1380, QV_FLAG(apps.sevenZip), Q | S),
        flagOption("apps.winRar", kDlgApplications, 1381, QV_FLAG(apps.winRar), Q | S),
        flagOption("apps.remoteDesktop", kDlgApplications, 1382, QV_FLAG(apps.remoteDesktop), Q | S),
        flagOption("apps.vlc", kDlgApplications, 1383, QV_FLAG(apps.vlc), Q | S),
        flagOption("apps.notepadPlusPlus", kDlgApplications, 1384, QV_FLAG(apps.notepadPlusPlus), Q | S),

        flagOption("shredder.shred", kDlgShredder, 1029, QV_FLAG(shredder.shred)),
        flagOption("shredder.showProgress", kDlgShredder, 1030, QV_FLAG(shredder.showProgress)),

        flagOption("general.askCloseBrowser", kDlgWhatToClear, 1031, QV_FLAG(general.askCloseBrowser)),
        flagOption("general.confirmAfterClear", kDlgWhatToClear, 1032, QV_FLAG(general.confirmAfterClear)),
        flagOption("general.clearOnBrowserClose", kDlgWhatToClear, 1040, QV_FLAG(general.clearOnBrowserClose),
                   Q),

        flagOption("settings.autoRun", kDlgSettings, 694, QV_FLAG(settings.autoRun)),
        flagOption("settings.invisibleMode", kDlgSettings, 703, QV_FLAG(settings.invisibleMode)),
        flagOption("settings.passwordProtect", kDlgSettings, 697, QV_FLAG(settings.passwordProtect)),
        flagOption("settings.clearOnExit", kDlgSettings, 925, QV_FLAG(settings.clearOnExit), Q),
        flagOption("settings.clearOnStart", kDlgSettings, 942, QV_FLAG(settings.clearOnStart)),
        flagOption("settings.clearClipboardCtrlV", kDlgSettings, 948, QV_FLAG(settings.clearClipboardCtrlV)),
        flagOption("settings.clearClipboardShiftIns", kDlgSettings, 951,
                   QV_FLAG(settings.clearClipboardShiftIns)),
        flagOption("settings.scheduleEnabled", kDlgSettings, 696, QV_FLAG(settings.scheduleEnabled)),
    };
    t.insert(t.end(), flags.begin(), flags.end());
    return t;
}

#undef QV_FLAG

} // namespace

const std::vector<OptionRef>& checkboxOptions() {
    static const std::vector<OptionRef> table = makeTable();
    return table;
}

const OptionRef* findOption(const std::string& name) {
    for (const OptionRef& option : checkboxOptions())
        if (option.name == name) return &option;
    return nullptr;
}

bool isOn(const OptionSet& options, const OptionRef& option) {
    if (option.word) return (options.browser.*option.word & option.bit) != 0;
    return option.flag(const_cast<OptionSet&>(options)) != 0;
}

void setOn(OptionSet& options, const OptionRef& option, bool on) {
    if (option.word) {
        std::uint32_t& word = options.browser.*option.word;
        word = on ? (word | option.bit) : (word & ~option.bit);
    } else {
        option.flag(options) = on ? 1 : 0;
    }
}

bool isCleanOption(const OptionRef& option) {
    return option.dialogId != kDlgWhatToClear && option.dialogId != kDlgSettings &&
           option.dialogId != kDlgShredder;
}

std::vector<std::string> optionNamesWith(OptionTrait trait) {
    std::vector<std::string> names;
    for (const OptionRef& option : checkboxOptions())
        if (option.has(trait)) names.push_back(option.name);
    return names;
}

std::vector<std::string> groupOptionNames(const std::string& group, OptionTrait trait) {
    std::vector<std::string> names;
    for (const OptionRef& option : checkboxOptions())
        if (option.group == group && option.has(trait)) names.push_back(option.name);
    return names;
}

std::vector<std::string> watchOptionNames(const std::string& group) {
    std::vector<const OptionRef*> watched;
    for (const OptionRef& option : checkboxOptions())
        if (option.group == group && option.watchPlace > 0) watched.push_back(&option);
    std::stable_sort(watched.begin(), watched.end(),
                     [](const OptionRef* a, const OptionRef* b) { return a->watchPlace < b->watchPlace; });
    std::vector<std::string> names;
    for (const OptionRef* option : watched)
        names.push_back(option->name);
    return names;
}

namespace {

// Each page's share, the pages in the order their options first appear.
std::vector<QuickSelectShare> makeQuickSelectSet() {
    std::vector<QuickSelectShare> set;
    for (const OptionRef& option : checkboxOptions()) {
        if (!option.has(kQuickSelect)) continue;
        auto share = std::find_if(set.begin(), set.end(),
                                  [&](const QuickSelectShare& s) { return s.dialogId == option.dialogId; });
        if (share == set.end()) share = set.insert(set.end(), QuickSelectShare{option.dialogId, {}});
        share->optionNames.push_back(option.name.c_str());
    }
    return set;
}

} // namespace

const std::vector<QuickSelectShare>& quickSelectSet() {
    static const std::vector<QuickSelectShare> set = makeQuickSelectSet();
    return set;
}

void applyQuickSelect(OptionSet& options) {
    for (const QuickSelectShare& share : quickSelectSet())
        for (const char* name : share.optionNames)
            if (const OptionRef* option = findOption(name)) setOn(options, *option, true);
}
