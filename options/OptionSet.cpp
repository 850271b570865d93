#include "options/OptionSet.h"

namespace {
constexpr std::uint32_t kVkC = 'C', kVkM = 'M', kVkQ = 'Q', kVkE = 'E', kVkH = 'H', kVkS = 'S';
constexpr std::uint32_t kCtrlShift = kHotKeyShift | kHotKeyCtrl;
} // namespace

void OptionSet::resetToDefaults() {
    browser = BrowserWords{};
    ie = Ie{};
    ie.maxIndexDatSize = 10;
    opera = Opera{};
    windows = Windows{};
    apps = Apps{};
    shredder = Shredder{};

    general = General{};
    general.askCloseBrowser = 1;
    general.confirmAfterClear = 1;
    general.windowLeft = 20;
    general.windowTop = 20;
    general.windowWidth = 650;
    general.windowHeight = 450;
    general.windowShow = 1;
    general.splitterPosition = 180;
    general.treeState = 0;

    settings = Settings{};
    settings.scheduleHours = 1;
    settings.scheduleMinutes = 0;
    settings.hotKeyClear = makeHotKeyWord(kVkC, kCtrlShift);
    settings.hotKeyMinimizeAll = makeHotKeyWord(kVkM, kCtrlShift);
    settings.hotKeyCloseBrowsers = makeHotKeyWord(kVkQ, kCtrlShift);
    settings.hotKeyCloseAndClear = makeHotKeyWord(kVkE, kCtrlShift);
    settings.hotKeyHideBrowsers = makeHotKeyWord(kVkH, kCtrlShift);
    settings.hotKeyShowBrowsers = makeHotKeyWord(kVkS, kCtrlShift);

    reserved1 = 0;
    reserved2 = 0;
    resetRunState();
}

void OptionSet::resetRunState() {
    stopRequested = 0;
    cleanInProgress = 0;
    exitAfterClean = 0;
    shredMethodIndex = 0;
    // Only the entry at index 0 is ever used, so one entry is kept however often this runs.
    shredMethods.clear();
    shredMethods.push_back(
        ShredMethod{"U.S. DoD 5220.22-M (E)", 3, 0, 0, {"Random", "Complement", "Random"}});
}

std::string toUpperHex(const unsigned char* bytes, std::size_t count) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}
