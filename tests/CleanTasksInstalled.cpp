// Linked into every test program as an object of its own, so that the program's clean tasks are
// installed before GoogleTest's main runs the first case, as the program installs them as it starts.
#include "cleaners/CleanTaskList.h"

namespace {

struct CleanTasksInstalled {
    CleanTasksInstalled() { installCleanTasks(cleanTaskList()); }
} installed;

} // namespace
