// Linked into a test build of the program in place of the real minute: the scheduler then arms,
// fires and stops within a test's patience.
#include "options/SettingsRules.h"

extern const std::uint32_t kSchedulerMinuteMs = 50;
