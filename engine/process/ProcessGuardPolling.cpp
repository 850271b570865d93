// The running flags that the browser-close and Skype-quit watches compare between polls.
#include "engine/process/ProcessGuard.h"

void ProcessGuard::PollBrowsers() {
    for (int row = 0; row < kBrowserCount; ++row) {
        const GuardedProgram& browser = browserTable()[row];
        browserRunning_[row] = IsProgramRunning(browser.displayName, browser.executable, false);
    }
}

void ProcessGuard::PollSkype() {
    const bool skype = IsProgramRunning(kSkype.displayName, kSkype.executable, true);
    const bool pluginManager = IsProgramRunning(kSkypePm.displayName, kSkypePm.executable, true);
    skypeRunning_ = skype || pluginManager;
}
