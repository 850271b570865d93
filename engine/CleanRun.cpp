#include "engine/CleanRun.h"

#include "engine/Cleaner.h"
#include "engine/OptionSetGates.h"
#include "framework/PauseGate.h"
#include "framework/ScopedFlag.h"

namespace {

void performAll(Cleaner& cleaner, const std::vector<CleanStep>& steps, HWND clipboardOwner) {
    for (CleanStep step : steps) cleaner.perform(step, clipboardOwner);
}

} // namespace

void runTaskTable(Cleaner& cleaner, HWND clipboardOwner, PauseGate* gate) {
    const OptionSetGates values(cleaner.options());
    cleaner.beginRun();
    for (const TaskRow& row : threadedRunRows()) {
        if (row.stopTestBefore) {
            if (gate) gate->CheckPoint();
            if (cleaner.options().stopRequested) break;
        }
        performAll(cleaner, stepsOfRow(row, values), clipboardOwner);
    }
}

void runDirectBrowserPart(Cleaner& cleaner, const GateValues& values) {
    cleaner.beginRun();
    performAll(cleaner, directBrowserSteps(values), nullptr);
}

void runDirectWindowsPart(Cleaner& cleaner, const GateValues& values, HWND clipboardOwner) {
    cleaner.beginRun();
    performAll(cleaner, directWindowsSteps(values), clipboardOwner);
}

void runDirectApplicationsPart(Cleaner& cleaner, const GateValues& values, const SkypeGuard& skypeGuard) {
    cleaner.beginRun();
    performAll(cleaner, directApplicationStepsBeforeSkype(values), nullptr);
    // Skype's database is rewritten in place: never while Skype has it open. Without a guard to
    // ask, the Skype steps are left out.
    if (wantsSkypeSteps(values) && !cleaner.options().exiting && skypeGuard && skypeGuard())
        performAll(cleaner, directSkypeSteps(values), nullptr);
    performAll(cleaner, directApplicationStepsAfterSkype(values), nullptr);
}

void runDirectClean(Cleaner& cleaner, HWND clipboardOwner, const SkypeGuard& skypeGuard) {
    OptionSet& options = cleaner.options();
    const ScopedFlag<volatile Flag> inProgress(options.cleanInProgress);
    const OptionSetGates values(options);
    runDirectBrowserPart(cleaner, values);
    runDirectWindowsPart(cleaner, values, clipboardOwner);
    runDirectApplicationsPart(cleaner, values, skypeGuard);
}
