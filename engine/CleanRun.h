// The two forms of a clean: the direct clean on the calling thread, and the table of the threaded
// run that CDeleteThread works through.
#pragma once

#include "engine/TaskTable.h"

#include <windows.h>

#include <functional>

class Cleaner;
class PauseGate;

// The threaded run's rows. Before each row (except the three Acrobat rows) it holds while paused
// and ends when a stop was requested. Steps run on the calling thread.
void runTaskTable(Cleaner& cleaner, HWND clipboardOwner, PauseGate* gate);

// Asks the user to quit Skype while it runs: true when it is not running (any more), false when
// the user gave up.
using SkypeGuard = std::function<bool()>;

// The three routines of the direct clean; pages run theirs with their own check-box values.
void runDirectBrowserPart(Cleaner& cleaner, const GateValues& values);
void runDirectWindowsPart(Cleaner& cleaner, const GateValues& values, HWND clipboardOwner);
void runDirectApplicationsPart(Cleaner& cleaner, const GateValues& values, const SkypeGuard& skypeGuard);

// The whole direct clean from the option set: browsers, Windows, then applications.
void runDirectClean(Cleaner& cleaner, HWND clipboardOwner, const SkypeGuard& skypeGuard);
