// settings.dat beside the executable: load into and save from the single option set.
#pragma once

#include "options/OptionSet.h"

#include <string>

std::string settingsFilePath(const OptionSet& options); // programFolder + "\settings.dat"

enum class SettingsRead { loaded, missing, unreadable, wrong };
// Reads the file without a word to the user: any outcome but `loaded` leaves the defaults;
// `error` is the system's error code of an unreadable file.
SettingsRead readSettings(OptionSet& options, unsigned long& error);

// True when the file was read. A missing file gives the defaults silently; an unreadable or
// malformed one shows one error box and gives the defaults.
bool loadSettings(OptionSet& options);

// True when the file was written. The new content goes to a temporary file in the same folder
// first and replaces settings.dat only once complete, so an interrupted save leaves the old file.
bool saveSettings(OptionSet& options);
