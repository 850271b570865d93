#include "options/SettingsRules.h"

#include "options/OptionSet.h"
#include "options/PlainText.h"

#include <algorithm>
#include <cctype>

namespace {

const std::uint32_t kControlShift = 0x01, kControlCtrl = 0x02, kControlAlt = 0x04;
const char kOpenLine[] = "open=QuillonvastrenePortable\\vorn.exe";

} // namespace

SystemHotKey systemHotKey(std::uint32_t hotKeyWord) {
    const std::uint32_t flags = hotKeyWord & 0xFFFFu;
    SystemHotKey key = {0, hotKeyWord >> 16};
    if (flags & kHotKeyShift) key.modifiers |= kModShift;
    if (flags & kHotKeyCtrl) key.modifiers |= kModControl;
    if (flags & kHotKeyAlt) key.modifiers |= kModAlt;
    return key;
}

std::uint32_t hotKeyWordFromControl(std::uint32_t controlValue) {
    const std::uint32_t key = controlValue & 0xFFu;
    const std::uint32_t flags = (controlValue >> 8) & 0xFFu;
    return key == 0 ? 0 : makeHotKeyWord(key, flags);
}

std::uint32_t controlValueFromHotKeyWord(std::uint32_t hotKeyWord) {
    const std::uint32_t key = (hotKeyWord >> 16) & 0xFFu;
    const std::uint32_t flags = hotKeyWord & (kControlShift | kControlCtrl | kControlAlt | kHotKeyExtended);
    return key | (flags << 8);
}

int clampScheduleValue(int value, int maximum) {
    return std::max(0, std::min(value, maximum));
}

std::uint32_t schedulerPeriodMs(std::uint32_t hours, std::uint32_t minutes) {
    // settings.dat may hold anything: out of range, the period would wrap around.
    hours = std::min<std::uint32_t>(hours, kMaxScheduleHours);
    minutes = std::min<std::uint32_t>(minutes, kMaxScheduleMinutes);
    return (hours * 60u + minutes) * kSchedulerMinuteMs;
}

SchedulerChange schedulerChange(const SchedulerState& state) {
    SchedulerChange change;
    change.runningAfter = state.running;
    if (!state.enabled) {
        if (state.running) change.stop = true;
        change.runningAfter = false;
        return change;
    }
    const bool periodChanged = state.hours != state.storedHours || state.minutes != state.storedMinutes;
    // A ticked "Clear every" whose timer is not running starts it, also with the stored period.
    if (!periodChanged && state.running) return change;
    change.stop = state.running;
    change.startMs = schedulerPeriodMs(state.hours, state.minutes);
    change.runningAfter = change.startMs != 0;
    return change;
}

const std::string& autoRunText() {
    static const std::string text = std::string("[AutoRun]\r\n") + kOpenLine +
                                    "\r\n"
                                    "action=Launch Quillonvastrene Portable\r\n"
                                    "icon=QuillonvastrenePortable\\vrn.ico\r\n"
                                    "label=Quillonvastrene Portable\r\n";
    return text;
}

bool isOwnAutoRun(const std::string& content) {
    const std::string wanted = lowerAscii(kOpenLine);
    size_t start = 0;
    while (start <= content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        if (lowerAscii(trimmedBlanks(std::string_view(content).substr(start, end - start))) == wanted)
            return true;
        start = end + 1;
    }
    return false;
}

std::string passwordPlaceholder(const std::string& passwordHash) {
    return passwordHash.substr(0, 8);
}
