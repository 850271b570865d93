// Which options count when a clean asks whether anything at all is selected.
#pragma once

#include "engine/run/TaskTable.h"

// True when at least one option that counts as a selection is on (options/OptionTable.cpp: Opera
// Speed Dial, the Skype and Acrobat options and the like do not count).
bool anythingSelected(const GateValues& values);
