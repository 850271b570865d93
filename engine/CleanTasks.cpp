#include "engine/CleanTasks.h"

#include "engine/Cleaner.h"

namespace {

struct CleanTaskEntry {
    CleanStep step;
    CleanTaskMember member;
};

// The tasks of the browser, Windows and application cleaners are added here as they are built.
const CleanTaskEntry kCleanTasks[] = {
    {CleanStep::Count, nullptr},
};

} // namespace

CleanTaskMember cleanTaskOf(CleanStep step) {
    for (const CleanTaskEntry& entry : kCleanTasks)
        if (entry.step == step) return entry.member;
    return nullptr;
}
