/*
 * Previews a clean without changing anything. It builds the clean's ordered step list from the
 * gate values, runs each step through a Cleaner whose effects are a PreviewEffects, and copies out
 * what those effects reported. The caller's PreviewProgress is shared while the run goes: its step
 * shows the step now running, and its cancel state can stop the run.
 */
#include "engine/PreviewRun.h"

#include "engine/Cleaner.h"
#include "engine/PreviewEffects.h"
#include "options/OptionTable.h"

#include <vector>

GateSnapshot::GateSnapshot(const GateValues& values) {
    for (const OptionRef& option : checkboxOptions())
        if (values.isOn(option.name)) on_.insert(option.name);
}

bool runPreview(OptionSet& options, const GateValues& values, PreviewProgress& progress, EffectReport& report) {
    std::vector<CleanStep> steps = directBrowserSteps(values);
    for (const auto& part : {directWindowsSteps(values), directApplicationStepsBeforeSkype(values)})
        steps.insert(steps.end(), part.begin(), part.end());
    // Skype steps run only when they are wanted and the options are not exiting, and they always
    // sit between the two application parts.
    if (wantsSkypeSteps(values) && !options.exiting) {
        const std::vector<CleanStep> skype = directSkypeSteps(values);
        steps.insert(steps.end(), skype.begin(), skype.end());
    }
    const std::vector<CleanStep> after = directApplicationStepsAfterSkype(values);
    steps.insert(steps.end(), after.begin(), after.end());

    PreviewEffects effects(&progress.cancel, &progress.items);
    Cleaner cleaner(options);
    cleaner.setEffects(&effects);
    bool finished = true;
    try {
        for (CleanStep step : steps) {
            progress.step = static_cast<int>(step);
            cleaner.perform(step, nullptr);
        }
    } catch (const PreviewCancelled&) {
        finished = false;
    }
    report = effects.report();
    return finished;
}
