// The fault layer of the test builds: every fault point of the program (framework/FaultPoint.h)
// and, once the SQLite layer is in, every write, sync and truncate SQLite makes to a database, its
// journal or its log, counted in order; at the chosen one the step fails, or the process ends.
#pragma once

#include <string>

enum class FaultAction {
    none,
    failStep,   // the counted step fails: an SQLite write error, or a short write of a whole file
    diskFull,   // the same as a full disk: SQLITE_FULL, or the short write
    endProcess, // the process ends there and then, as Task Manager's End task ends it
};

struct FaultPlan {
    FaultAction action = FaultAction::none;
    unsigned long at = 0;    // the counted point it happens at, from 1
    std::string only;        // counts only the points whose names begin so ("sqlite."); empty: all
    bool persistent = false; // a failure lasts: every counted point after it fails too
};

// The exit code of a process ended at a fault point.
const unsigned kEndedAtFaultPoint = 86;

// Starts counting afresh under the plan.
void setFaultPlan(const FaultPlan& plan);
// How many counted points were passed since the plan was set.
unsigned long faultPointsPassed();
// Whether the plan's fault happened.
bool faultHappened();
// Puts a layer over SQLite's default file system that passes each write, sync and truncate
// through the fault points "sqlite.write", "sqlite.sync" and "sqlite.truncate". Once per process.
void installSqliteFaultLayer();
// The plan written as "end:N", "fail:N", "full:N", with ":persistent" and ":only=PREFIX" after it.
bool parseFaultPlan(const std::string& text, FaultPlan& plan);
