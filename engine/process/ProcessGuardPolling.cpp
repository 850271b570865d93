// The running flags that the browser-close and Skype-quit watches compare between polls.
#include "engine/process/ProcessGuard.h"

void ProcessGuard::PollBrowsers() {
    for (int row = 0; row < kBrowserCount; ++row) {
        const GuardedProgram& browser = browserTable()[row];
        browserRunning_[row] = IsProgramRunning(browser, false);
    }
}

void ProcessGuard::PollSkype() {
    const bool skype = IsProgramRunning(kSkype, true);
    const bool pluginManager = IsProgramRunning(kSkypePm, true);
    skypeRunning_ = skype || pluginManager;
}
