// The Windows setting that has the page file wiped at shutdown (a machine-wide registry value).
#pragma once

#include <windows.h>

#include <string>

// Writes ClearPageFileAtShutdown as 1 or 0; ERROR_SUCCESS or the error that stopped it.
LSTATUS writeClearPageFileAtShutdown(bool on);
// What the user is told when the value could not be written.
std::string pageFileSettingFailure(LSTATUS error);
