#include "engine/run/CleanRun.h"

#include "engine/run/Cleaner.h"
#include "engine/run/OptionSetGates.h"
#include "framework/PauseGate.h"
#include "framework/ScopedFlag.h"

namespace {

void performAll(const std::vector<CleanStep>& steps, const StepVisitor& perform) {
    for (CleanStep step : steps)
        perform(step);
}

} // namespace

void forEachDirectStep(DirectPart part, const OptionSet& options, const GateValues& values,
                       const SkypeGuard& skypeGuard, const StepVisitor& perform) {
    switch (part) {
    case DirectPart::Browsers:
        performAll(directBrowserSteps(values), perform);
        return;
    case DirectPart::Windows:
        performAll(directWindowsSteps(values), perform);
        return;
    case DirectPart::Applications:
        performAll(directApplicationStepsBeforeSkype(values), perform);
        // Skype's database is rewritten in place: never while Skype has it open. Without a guard
        // to ask, the Skype steps are left out.
        if (wantsSkypeSteps(values) && !options.exiting && skypeGuard && skypeGuard())
            performAll(directSkypeSteps(values), perform);
        performAll(directApplicationStepsAfterSkype(values), perform);
        return;
    }
}

void runTaskTable(Cleaner& cleaner, HWND clipboardOwner, PauseGate* gate) {
    const OptionSetGates values(cleaner.options());
    cleaner.beginRun();
    for (const TaskRow& row : threadedRunRows()) {
        if (row.stopTestBefore) {
            if (gate) gate->CheckPoint();
            if (cleaner.options().stopRequested) break;
        }
        for (CleanStep step : stepsOfRow(row, values))
            cleaner.perform(step, clipboardOwner);
    }
}

namespace {

void runDirectPart(Cleaner& cleaner, DirectPart part, const GateValues& values, HWND clipboardOwner,
                   const SkypeGuard& skypeGuard) {
    cleaner.beginRun();
    forEachDirectStep(part, cleaner.options(), values, skypeGuard,
                      [&](CleanStep step) { cleaner.perform(step, clipboardOwner); });
}

} // namespace

void runDirectBrowserPart(Cleaner& cleaner, const GateValues& values) {
    runDirectPart(cleaner, DirectPart::Browsers, values, nullptr, nullptr);
}

void runDirectWindowsPart(Cleaner& cleaner, const GateValues& values, HWND clipboardOwner) {
    runDirectPart(cleaner, DirectPart::Windows, values, clipboardOwner, nullptr);
}

void runDirectApplicationsPart(Cleaner& cleaner, const GateValues& values, const SkypeGuard& skypeGuard) {
    runDirectPart(cleaner, DirectPart::Applications, values, nullptr, skypeGuard);
}

void runDirectClean(Cleaner& cleaner, HWND clipboardOwner, const SkypeGuard& skypeGuard) {
    OptionSet& options = cleaner.options();
    const ScopedFlag<SharedFlag> inProgress(options.cleanInProgress);
    const OptionSetGates values(options);
    runDirectBrowserPart(cleaner, values);
    runDirectWindowsPart(cleaner, values, clipboardOwner);
    runDirectApplicationsPart(cleaner, values, skypeGuard);
}
