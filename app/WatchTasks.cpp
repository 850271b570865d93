#include "app/WatchTasks.h"

#include "options/OptionTable.h"

#include <string>

namespace {

// The tasks of a group, in its watch order (options/OptionTable.cpp), each only when its option is on.
void appendWatched(std::vector<CleanStep>& out, const std::string& group, const GateValues& values) {
    for (const std::string& option : watchOptionNames(group))
        if (values.isOn(option) && stepNamed(option) != CleanStep::Count) out.push_back(stepNamed(option));
}

} // namespace

std::vector<CleanStep> browserCloseSteps(const BrowserFlags& before, const BrowserFlags& after,
                                         const GateValues& values) {
    std::vector<CleanStep> steps;
    for (const std::string& scope : browserScopes()) {
        bool closed = false;
        for (int row : browserRowsOf(scope))
            closed = closed || (before[row] && !after[row]);
        if (closed) appendWatched(steps, scope, values);
    }
    return steps;
}

std::vector<CleanStep> skypeQuitSteps(const GateValues& values) {
    std::vector<CleanStep> steps;
    appendWatched(steps, "skype", values);
    return steps;
}
