#include "options/OptionTable.h"

#include "options/ChromiumBrowsers.h"

#include <utility>

namespace {

enum Dialog {
    kDlgIe = 141,
    kDlgFirefox = 142,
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

OptionRef bitOption(std::string name, int dialog, int control, std::uint32_t BrowserWords::*word,
                    std::uint32_t bit) {
    return OptionRef{std::move(name), dialog, control, word, bit, nullptr};
}
OptionRef flagOption(std::string name, int dialog, int control, Flag& (*flag)(OptionSet&)) {
    return OptionRef{std::move(name), dialog, control, nullptr, 0, flag};
}

#define QV_FLAG(member) [](OptionSet& o) -> Flag& { return o.member; }

std::vector<OptionRef> makeTable() {
    std::vector<OptionRef> t = {
        bitOption("ie.history", kDlgIe, 917, kHistory, kBitIe),
        bitOption("ie.historyIndexDat", kDlgIe, 927, kHistory, kBitIeIndexDat),
        bitOption("ie.historyIndexDatAtStartup", kDlgIe, 947, kHistory, kBitIeIndexDatAtStartup),
        bitOption("ie.cache", kDlgIe, 921, kCache, kBitIe),
        bitOption("ie.cacheIndexDat", kDlgIe, 933, kCache, kBitIeIndexDat),
        bitOption("ie.cacheIndexDatAtStartup", kDlgIe, 949, kCache, kBitIeIndexDatAtStartup),
        bitOption("ie.cookies", kDlgIe, 936, kCookies, kBitIe),
        bitOption("ie.cookiesIndexDat", kDlgIe, 943, kCookies, kBitIeIndexDat),
        bitOption("ie.cookiesIndexDatAtStartup", kDlgIe, 958, kCookies, kBitIeIndexDatAtStartup),
        bitOption("ie.passwords", kDlgIe, 954, kPasswords, kBitIe),
        bitOption("ie.downloads", kDlgIe, 955, kDownloads, kBitIe),
        flagOption("ie.compatCacheIndexDat", kDlgIe, 1051, QV_FLAG(ie.compatCacheIndexDat)),
        flagOption("ie.privacIEIndexDat", kDlgIe, 1052, QV_FLAG(ie.privacIEIndexDat)),
        flagOption("ie.mostPopularSites", kDlgIe, 918, QV_FLAG(ie.mostPopularSites)),
        flagOption("ie.lastSession", kDlgIe, 956, QV_FLAG(ie.lastSession)),

        bitOption("firefox.history", kDlgFirefox, 940, kHistory, kBitFirefox),
        bitOption("firefox.bookmarks", kDlgFirefox, 977, kBookmarks, kBitFirefox),
        bitOption("firefox.cache", kDlgFirefox, 941, kCache, kBitFirefox),
        bitOption("firefox.cookies", kDlgFirefox, 953, kCookies, kBitFirefox),
        bitOption("firefox.passwords", kDlgFirefox, 960, kPasswords, kBitFirefox),
        bitOption("firefox.downloads", kDlgFirefox, 973, kDownloads, kBitFirefox),
        bitOption("firefox.purgeDeleted", kDlgFirefox, 978, kPurge, kBitFirefox),
    };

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
            t.push_back(
                bitOption(std::string(b.scope) + "." + items[i], b.dialog, b.controls[i], words[i], b.bit));
    for (const ChromiumBrowser& b : kChromiumBrowsers)
        for (int i = 0; i < kChromiumItemCount; ++i)
            t.push_back(bitOption(b.option(static_cast<ChromiumItem>(i)), b.dialogId, b.controls[i], words[i],
                                  b.bit));

    const std::vector<OptionRef> flags = {
        flagOption("opera.speedDial", kDlgOpera, 961, QV_FLAG(opera.speedDial)),

        flagOption("windows.recycleBin", kDlgWindows, 887, QV_FLAG(windows.recycleBin)),
        flagOption("windows.recentDocuments", kDlgWindows, 911, QV_FLAG(windows.recentDocuments)),
        flagOption("windows.recentItems", kDlgWindows, 914, QV_FLAG(windows.recentItems)),
        flagOption("windows.clipboard", kDlgWindows, 1113, QV_FLAG(windows.clipboard)),
        flagOption("windows.tempFolders", kDlgWindows, 1116, QV_FLAG(windows.tempFolders)),
        flagOption("windows.pageFileAtShutdown", kDlgWindows, 1134, QV_FLAG(windows.pageFileAtShutdown)),
        flagOption("windows.runHistory", kDlgWindows, 1118, QV_FLAG(windows.runHistory)),
        flagOption("windows.searchFiles", kDlgWindows, 1119, QV_FLAG(windows.searchFiles)),
        flagOption("windows.searchComputers", kDlgWindows, 1123, QV_FLAG(windows.searchComputers)),
        flagOption("windows.userAssist", kDlgWindows, 1120, QV_FLAG(windows.userAssist)),
        flagOption("windows.streams", kDlgWindows, 1121, QV_FLAG(windows.streams)),
        flagOption("windows.openSaveMru", kDlgWindows, 1122, QV_FLAG(windows.openSaveMru)),

        flagOption("apps.toolbarSearch", kDlgApplications, 952, QV_FLAG(apps.toolbarSearch)),
        flagOption("apps.officeMru", kDlgApplications, 1135, QV_FLAG(apps.officeMru)),
        flagOption("apps.mediaPlayer", kDlgApplications, 1136, QV_FLAG(apps.mediaPlayer)),
        flagOption("apps.googleDesktop", kDlgApplications, 1139, QV_FLAG(apps.googleDesktop)),
        flagOption("apps.skypeCalls", kDlgApplications, 1141, QV_FLAG(apps.skypeCalls)),
        flagOption("apps.skypeChats", kDlgApplications, 1143, QV_FLAG(apps.skypeChats)),
        flagOption("apps.skypePurge", kDlgApplications, 1146, QV_FLAG(apps.skypePurge)),
        flagOption("apps.skypeOnQuit", kDlgApplications, 1148, QV_FLAG(apps.skypeOnQuit)),
        flagOption("apps.acrobatReaderRecent", kDlgApplications, 1155, QV_FLAG(apps.acrobatReaderRecent)),
        flagOption("apps.acrobatRecent", kDlgApplications, 1149, QV_FLAG(apps.acrobatRecent)),
        flagOption("apps.acrobatHistory", kDlgApplications, 1151, QV_FLAG(apps.acrobatHistory)),
        flagOption("apps.acrobatCollections", kDlgApplications, 1153, QV_FLAG(apps.acrobatCollections)),

        flagOption("shredder.shred", kDlgShredder, 1029, QV_FLAG(shredder.shred)),
        flagOption("shredder.showProgress", kDlgShredder, 1030, QV_FLAG(shredder.showProgress)),

        flagOption("general.askCloseBrowser", kDlgWhatToClear, 1031, QV_FLAG(general.askCloseBrowser)),
        flagOption("general.confirmAfterClear", kDlgWhatToClear, 1032, QV_FLAG(general.confirmAfterClear)),
        flagOption("general.clearOnBrowserClose", kDlgWhatToClear, 1040,
                   QV_FLAG(general.clearOnBrowserClose)),

        flagOption("settings.autoRun", kDlgSettings, 694, QV_FLAG(settings.autoRun)),
        flagOption("settings.invisibleMode", kDlgSettings, 703, QV_FLAG(settings.invisibleMode)),
        flagOption("settings.passwordProtect", kDlgSettings, 697, QV_FLAG(settings.passwordProtect)),
        flagOption("settings.clearOnExit", kDlgSettings, 925, QV_FLAG(settings.clearOnExit)),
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

namespace {

std::vector<QuickSelectShare> makeQuickSelectSet() {
    std::vector<QuickSelectShare> set = {
        {kDlgIe,
         {"ie.history", "ie.historyIndexDat", "ie.cache", "ie.cacheIndexDat", "ie.cookies",
          "ie.cookiesIndexDat", "ie.passwords", "ie.downloads", "ie.compatCacheIndexDat",
          "ie.privacIEIndexDat", "ie.mostPopularSites", "ie.lastSession"}},
        {kDlgFirefox,
         {"firefox.history", "firefox.cache", "firefox.cookies", "firefox.passwords", "firefox.downloads",
          "firefox.purgeDeleted"}},
        {kDlgSafari,
         {"safari.history", "safari.cache", "safari.cookies", "safari.passwords", "safari.downloads"}},
        {kDlgOpera, {"opera.history", "opera.cache", "opera.cookies", "opera.passwords", "opera.downloads"}},
        {kDlgMozilla,
         {"mozilla.history", "mozilla.cache", "mozilla.cookies", "mozilla.passwords", "mozilla.downloads"}},
        {kDlgNetscape,
         {"netscape.history", "netscape.cache", "netscape.cookies", "netscape.passwords",
          "netscape.downloads"}},
    };
    // A Chromium browser's page ticks every box it shows: the items with a task.
    for (const ChromiumBrowser& browser : kChromiumBrowsers) {
        QuickSelectShare share{browser.dialogId, {}};
        for (int item = 0; item < kChromiumTaskItemCount; ++item)
            share.optionNames.push_back(
                findOption(browser.option(static_cast<ChromiumItem>(item)))->name.c_str());
        set.push_back(share);
    }
    const std::vector<QuickSelectShare> rest = {
        {kDlgWhatToClear, {"general.clearOnBrowserClose"}},
        {kDlgWindows,
         {"windows.recycleBin", "windows.recentDocuments", "windows.recentItems", "windows.clipboard",
          "windows.tempFolders", "windows.pageFileAtShutdown", "windows.runHistory", "windows.searchFiles",
          "windows.searchComputers", "windows.userAssist", "windows.streams", "windows.openSaveMru"}},
        {kDlgApplications,
         {"apps.toolbarSearch", "apps.officeMru", "apps.mediaPlayer", "apps.googleDesktop", "apps.skypeCalls",
          "apps.skypeChats", "apps.skypePurge", "apps.skypeOnQuit", "apps.acrobatReaderRecent",
          "apps.acrobatRecent", "apps.acrobatHistory"}},
        {kDlgSettings, {"settings.clearOnExit"}},
    };
    set.insert(set.end(), rest.begin(), rest.end());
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
