#include "engine/preview/PreviewRun.h"

#include "engine/run/CleanRun.h"
#include "engine/run/Cleaner.h"
#include "engine/preview/PreviewEffects.h"
#include "options/OptionTable.h"

GateSnapshot::GateSnapshot(const GateValues& values) {
    for (const OptionRef& option : checkboxOptions())
        if (values.isOn(option.name)) on_.insert(option.name);
}

bool runPreview(OptionSet& options, const GateValues& values, PreviewProgress& progress,
                EffectReport& report) {
    PreviewEffects effects(&progress.cancel, &progress.items);
    Cleaner cleaner(options);
    cleaner.setEffects(&effects);
    bool finished = true;
    try {
        // The preview asks nothing: the Skype steps are listed whenever the clean would ask to run them.
        for (DirectPart part : kDirectParts)
            forEachDirectStep(
                part, options, values, [] { return true; },
                [&](CleanStep step) {
                    progress.step = static_cast<int>(step);
                    cleaner.perform(step, nullptr);
                });
    } catch (const PreviewCancelled&) {
        finished = false;
    }
    report = effects.report();
    return finished;
}
