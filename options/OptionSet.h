// The single record of every user option and of the run state of a clean.
// Plain data: pages, the clean run and the main window read and write the fields directly.
#pragma once

#include "options/SharedText.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

using Flag = std::uint8_t; // 0 or 1; a nonzero byte loaded from a file is kept as it was and counts as on
// A flag of the run state that the clean's worker and the window's thread both read and write.
using SharedFlag = std::atomic<Flag>;

// Browser bits of the seven category words.
enum BrowserBit : std::uint32_t {
    kBitIe = 0x001,
    kBitMozilla = 0x002,
    kBitNetscape = 0x004,
    kBitOpera = 0x008,
    kBitFirefox = 0x010,
    kBitIeIndexDat = 0x020,
    kBitIeIndexDatAtStartup = 0x040,
    kBitSafari = 0x080,
    // The Chromium browsers' bits are in their rows (ChromiumBrowserRows.h), Chrome's 0x100 first.
    // Later browsers took the word's free high bits, so that a file written with them still loads
    // unchanged in a copy that knows only the older bits.
};

struct BrowserWords {
    std::uint32_t history = 0;
    std::uint32_t bookmarks = 0;
    std::uint32_t cache = 0;
    std::uint32_t cookies = 0;
    std::uint32_t passwords = 0;
    std::uint32_t downloads = 0;
    std::uint32_t purge = 0;
};

struct ShredMethod {
    std::string name;
    std::uint32_t passCount = 0;
    std::uint32_t verifyMode = 0; // 0 none, 1 after the last pass, 2 after every pass
    std::uint32_t deleteMode = 0; // 1: delete only when every verification succeeded
    std::vector<std::string> passNames;
};

// Builds a hot-key word the way the hot-key control reports it: modifiers low, key code high.
constexpr std::uint32_t makeHotKeyWord(std::uint32_t virtualKey, std::uint32_t modifiers) {
    return virtualKey * 65536u + modifiers;
}
enum HotKeyModifier : std::uint32_t {
    kHotKeyShift = 1,
    kHotKeyCtrl = 2,
    kHotKeyAlt = 4,
    kHotKeyExtended = 8
};

class CWindowProgressDelete; // the threaded run's window; only referenced here

struct OptionSet {
    BrowserWords browser;

    struct Ie {
        Flag compatCacheIndexDat = 0;
        Flag privacIEIndexDat = 0;
        Flag mostPopularSites = 0;
        Flag lastSession = 0;
        std::uint32_t maxIndexDatSize = 0; // megabytes, 1..100
    } ie;

    struct Opera {
        Flag speedDial = 0;
    } opera;

    struct Windows {
        Flag recycleBin = 0;
        Flag recentDocuments = 0;
        Flag recentItems = 0;
        Flag clipboard = 0;
        Flag tempFolders = 0;
        Flag pageFileAtShutdown = 0;
        Flag runHistory = 0;
        Flag searchFiles = 0;
        Flag searchComputers = 0;
        Flag userAssist = 0;
        Flag streams = 0;
        Flag openSaveMru = 0;
        Flag jumpLists = 0;
        Flag thumbnailCache = 0;
        Flag explorerSearch = 0;
        Flag errorReports = 0;
        Flag folderViews = 0;
        Flag timeline = 0;
    } windows;

    struct Apps {
        Flag toolbarSearch = 0;
        Flag officeMru = 0;
        Flag mediaPlayer = 0;
        Flag googleDesktop = 0;
        Flag skypeCalls = 0;
        Flag skypeChats = 0;
        Flag skypePurge = 0;
        Flag skypeOnQuit = 0;
        Flag acrobatReaderRecent = 0;
        Flag acrobatRecent = 0;
        Flag acrobatHistory = 0;
        Flag acrobatCollections = 0;
        Flag sevenZip = 0;
        Flag winRar = 0;
        Flag remoteDesktop = 0;
        Flag vlc = 0;
        Flag notepadPlusPlus = 0;
    } apps;

    struct Shredder {
        Flag shred = 0;
        Flag showProgress = 0;
    } shredder;

    struct General {
        Flag askCloseBrowser = 0;
        Flag confirmAfterClear = 0;
        Flag clearOnBrowserClose = 0;
        std::uint32_t windowLeft = 0;
        std::uint32_t windowTop = 0;
        std::uint32_t windowWidth = 0;
        std::uint32_t windowHeight = 0;
        std::uint32_t windowShow = 0;
        std::int32_t splitterPosition = 0;
        std::uint32_t treeState = 0;
    } general;

    struct Settings {
        Flag autoRun = 0;
        Flag invisibleMode = 0;
        Flag passwordProtect = 0;
        std::string passwordHash; // 64 upper-case hex digits of SHA-256, or empty
        Flag clearOnExit = 0;
        Flag clearOnStart = 0;
        Flag clearClipboardCtrlV = 0;
        Flag clearClipboardShiftIns = 0;
        Flag scheduleEnabled = 0;
        std::uint32_t scheduleHours = 0;
        std::uint32_t scheduleMinutes = 0;
        std::uint32_t hotKeyClear = 0;
        std::uint32_t hotKeyMinimizeAll = 0;
        std::uint32_t hotKeyCloseBrowsers = 0;
        std::uint32_t hotKeyCloseAndClear = 0;
        std::uint32_t hotKeyHideBrowsers = 0;
        std::uint32_t hotKeyShowBrowsers = 0;
    } settings;

    std::vector<ShredMethod> shredMethods;
    std::uint32_t shredMethodIndex = 0;

    // Held only to be written back to settings.dat unchanged.
    std::uint32_t reserved1 = 0;
    std::uint32_t reserved2 = 0;

    // Run state, never saved.
    Flag exiting = 0;
    std::string programFolder;
    CWindowProgressDelete* progressWindow = nullptr;
    SharedFlag stopRequested{0};
    SharedFlag cleanInProgress{0};
    SharedFlag exitAfterClean{0};
    SharedText shredStatusText; // written by the clean worker, shown by the progress window

    OptionSet() = default;
    OptionSet(const OptionSet&) = delete; // there is one; everybody holds a reference
    OptionSet& operator=(const OptionSet&) = delete;

    void resetToDefaults();
    void resetRunState();

    // SHA-256 through the platform's crypto service; defined on the Windows side.
    void setPassword(const std::string& text);
    bool checkPassword(const std::string& text) const;
};

// Upper-case hex of a digest, two digits per byte in digest order.
std::string toUpperHex(const unsigned char* bytes, std::size_t count);
