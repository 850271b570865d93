// The rules behind the Settings page and the automation that need no Windows API: hot-key words
// as the system takes them, the scheduler's range and period, the AutoRun.inf the program writes
// and the password placeholder.
#pragma once

#include <cstdint>
#include <string>

// The system's modifier flags for RegisterHotKey, as in winuser.h.
enum SystemHotKeyModifier : std::uint32_t { kModAlt = 1, kModControl = 2, kModShift = 4 };

struct SystemHotKey {
    std::uint32_t modifiers;  // kMod* flags
    std::uint32_t virtualKey; // 0: no hot key
};
// The hot-key word's key and modifiers turned into the system's. The extended-key flag only says
// which of two physical keys was pressed: it adds no modifier.
SystemHotKey systemHotKey(std::uint32_t hotKeyWord);
// The word for what a hot-key control reports: virtual key in the low byte, its HOTKEYF flags in
// the high byte.
std::uint32_t hotKeyWordFromControl(std::uint32_t controlValue);
std::uint32_t controlValueFromHotKeyWord(std::uint32_t hotKeyWord);

const int kMaxScheduleHours = 23;
const int kMaxScheduleMinutes = 59;
int clampScheduleValue(int value, int maximum);
extern const std::uint32_t kSchedulerMinuteMs;
// Milliseconds between two scheduled cleans; 0 when no clean is scheduled.
std::uint32_t schedulerPeriodMs(std::uint32_t hours, std::uint32_t minutes);

// What Apply does with the scheduler timer.
struct SchedulerChange {
    bool stop = false;         // kill the running timer
    std::uint32_t startMs = 0; // then start it with this period (0: leave it stopped)
    bool runningAfter = false;
};
struct SchedulerState {
    bool enabled;                             // "Clear every" as ticked on the page
    std::uint32_t hours, minutes;             // as on the page
    std::uint32_t storedHours, storedMinutes; // as in the option set
    bool running;                             // the timer runs now
};
SchedulerChange schedulerChange(const SchedulerState& state);

// The five lines the program writes into AutoRun.inf, CR LF after each.
const std::string& autoRunText();
// True when the file's open= line is the one the program writes (in any letter case): only then
// is the file the program's own to delete.
bool isOwnAutoRun(const std::string& content);

// What the password edits show while protection is on: the start of the stored hash.
std::string passwordPlaceholder(const std::string& passwordHash);
