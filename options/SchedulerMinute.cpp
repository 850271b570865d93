// The scheduler counts in minutes. On its own so that a test build of the program can count
// faster without a setting of its own in the program.
#include "options/SettingsRules.h"

extern const std::uint32_t kSchedulerMinuteMs = 60000;
