// Where each clean task of the cleaner takes its place: the step it performs, and the member
// that does it. A step without an entry here has no task in this build.
#pragma once

#include "engine/TaskTable.h"

class Cleaner;

using CleanTaskMember = void (Cleaner::*)();

// nullptr when the step's task is not built (or the step is a direct action).
CleanTaskMember cleanTaskOf(CleanStep step);
