// The clean tasks of Firefox, Mozilla and Netscape, by the step each performs.
#include "engine/CleanTasks.h"

std::vector<CleanTaskEntry> mozillaFamilyTasks() {
    return {};
}
