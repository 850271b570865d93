// Times the cleaner's file work on data the bench script prepared:
//   file_bench shred <file>       shreds the file (three passes, then deletion)
//   file_bench clear <folder>     empties the folder tree without shredding
//   file_bench direct <option>     the direct clean of that one option, shredding off
//   file_bench steps <option>|all  the same (all: every option a clean runs on), printing also
//                                  "step <name> <seconds>" for each step as it ends
//   file_bench guard <folder>      reads the folder guard as a run does once, then judges the folder
//                                  by it, printing also "read <seconds>" for the read alone
// Prints "seconds <x>".
#include "cleaners/CleanTaskList.h"
#include "engine/effects/EffectReport.h"
#include "engine/effects/SystemEffects.h"
#include "engine/guard/FolderGuard.h"
#include "engine/run/CleanRun.h"
#include "engine/run/Cleaner.h"
#include "options/OptionSet.h"
#include "options/OptionTable.h"

#include <cstdio>
#include <cstring>

namespace {

double secondsSince(const LARGE_INTEGER& start) {
    LARGE_INTEGER now, frequency;
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Everything off but the one option ("all": every option a clean runs on).
bool selectOnly(OptionSet& options, const std::string& name) {
    for (const OptionRef& option : checkboxOptions())
        setOn(options, option, name == "all" && isCleanOption(option));
    if (name == "all") return true;
    const OptionRef* option = findOption(name);
    if (option) setOn(options, *option, true);
    return option != nullptr;
}

// Says how long each step took, as it ends.
class TimedCleaner : public Cleaner {
  public:
    TimedCleaner(OptionSet& options, bool saySteps) : Cleaner(options), saySteps_(saySteps) {}
    bool perform(CleanStep step, HWND clipboardOwner) override {
        LARGE_INTEGER start;
        ::QueryPerformanceCounter(&start);
        const bool performed = Cleaner::perform(step, clipboardOwner);
        if (saySteps_) std::printf("step %s %.4f\n", cleanStepName(step), secondsSince(start));
        return performed;
    }

  private:
    bool saySteps_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: file_bench shred|clear|guard <path>, direct <option> or steps <option>|all\n");
        return 2;
    }
    installCleanTasks(cleanTaskList()); // as the program does when it starts
    const std::string mode = argv[1];
    const std::string path = argv[2]; // the bench script's paths are plain ASCII
    OptionSet options;
    options.resetToDefaults();
    options.shredder.shred = 1;
    TimedCleaner cleaner(options, mode == "steps");

    LARGE_INTEGER start;
    ::QueryPerformanceCounter(&start);
    if (mode == "shred") {
        cleaner.removeFile(path);
    } else if (mode == "clear") {
        cleaner.clearFolderTree(path, false);
    } else if (mode == "guard") {
        const FolderGuard guard = currentFolderGuard();
        std::printf("read %.4f\n", secondsSince(start));
        std::printf("verdict %s\n", judgeFolderToWalk(path, guard).reason().c_str());
    } else if ((mode == "direct" || mode == "steps") && !selectOnly(options, path)) {
        return 2;
    } else if (mode == "direct" || mode == "steps") {
        options.shredder.shred = 0;
        runDirectClean(cleaner, nullptr, [] { return true; });
    } else {
        return 2;
    }
    const double seconds = secondsSince(start);
    // A clean that left things behind timed something else than the clean of them.
    bool stayed = false;
    for (const OptionEffects& option : cleaner.systemEffects().report().options())
        for (const EffectItem& item : option.items)
            if (item.staying()) {
                std::fprintf(stderr, "stayed: %s (%s)\n", item.what.c_str(), item.stays.c_str());
                stayed = true;
            }
    std::printf("seconds %.3f\n", seconds);
    return stayed ? 1 : 0;
}
