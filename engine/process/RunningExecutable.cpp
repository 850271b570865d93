#include "engine/process/RunningExecutable.h"

#include "engine/platform/Processes.h"
#include "engine/process/ProcessGuardRules.h"

bool isExecutableRunning(const std::string& executable) {
    for (const ProcessEntry& process : listProcesses())
        if (matchesExecutable(process.exeName, executable)) return true;
    return false;
}
