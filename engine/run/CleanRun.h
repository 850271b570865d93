// The two forms of a clean: the direct clean on the calling thread, and the table of the threaded
// run that CDeleteThread works through.
#pragma once

#include "engine/run/TaskTable.h"

#include <windows.h>

#include <functional>

class Cleaner;
class PauseGate;
struct OptionSet;

// The threaded run's rows. Before each row (except the three Acrobat rows) it holds while paused
// and ends when a stop was requested. Steps run on the calling thread.
void runTaskTable(Cleaner& cleaner, HWND clipboardOwner, PauseGate* gate);

// Asks the user to quit Skype while it runs: true when it is not running (any more), false when
// the user gave up.
using SkypeGuard = std::function<bool()>;

// The direct clean's parts, in the order it runs them.
enum class DirectPart { Browsers, Windows, Applications };
const DirectPart kDirectParts[] = {DirectPart::Browsers, DirectPart::Windows, DirectPart::Applications};

// Hands each step of one part of the direct clean to `perform`, in the order the clean runs
// them; the clean and its preview both take their steps from here. The Skype steps come at their
// turn when they are wanted, the program is not exiting and `skypeGuard`, asked then, lets them.
using StepVisitor = std::function<void(CleanStep)>;
void forEachDirectStep(DirectPart part, const OptionSet& options, const GateValues& values,
                       const SkypeGuard& skypeGuard, const StepVisitor& perform);

// The three routines of the direct clean; pages run theirs with their own check-box values.
void runDirectBrowserPart(Cleaner& cleaner, const GateValues& values);
void runDirectWindowsPart(Cleaner& cleaner, const GateValues& values, HWND clipboardOwner);
void runDirectApplicationsPart(Cleaner& cleaner, const GateValues& values, const SkypeGuard& skypeGuard);

// The whole direct clean from the option set: browsers, Windows, then applications.
void runDirectClean(Cleaner& cleaner, HWND clipboardOwner, const SkypeGuard& skypeGuard);
