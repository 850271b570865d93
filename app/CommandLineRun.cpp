#include "app/CommandLineRun.h"

#include "app/CleanLock.h"
#include "app/CommandLine.h"
#include "app/ConsoleOutput.h"
#include "app/DialogLabels.h"
#include "app/OptionNames.h"
#include "engine/run/CleanRun.h"
#include "engine/run/Cleaner.h"
#include "engine/run/OptionSetGates.h"
#include "engine/preview/PreviewRun.h"
#include "engine/process/ProcessGuard.h"
#include "engine/effects/SystemEffects.h"
#include "framework/File.h"
#include "options/OptionTable.h"
#include "options/SettingsFile.h"

#include <windows.h>
#include <objbase.h>

namespace {

// The keys /select and /list know: every option a clean runs on, not the program's own settings.
std::vector<std::string> cleanOptionKeys() {
    std::vector<std::string> keys;
    for (const OptionRef& option : checkboxOptions())
        if (isCleanOption(option)) keys.push_back(option.name);
    return keys;
}

void selectOnly(OptionSet& options, const std::vector<std::string>& keys,
                const std::vector<std::string>& chosen) {
    for (const std::string& key : keys)
        setOn(options, *findOption(key), false);
    for (const std::string& key : chosen)
        setOn(options, *findOption(key), true);
}

std::string listText(const OptionSet& options, const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys) {
        const OptionRef& option = *findOption(key);
        text +=
            listLine(key, checkBoxLabel(option.dialogId, option.controlId), isOn(options, option)) + "\r\n";
    }
    return text;
}

// Takes an option out of this run because `program` holds its data open; the report names it.
void leaveOut(Cleaner& cleaner, const std::string& key, const std::string& program) {
    setOn(cleaner.options(), *findOption(key), false);
    EffectReport& report = cleaner.systemEffects().report();
    report.beginOption(key);
    EffectItem item;
    // Named with the option: the report lists a text only once.
    item.what = program + " is running: " + key + " left out";
    cleaner.systemEffects().reportStayed(item, "in use");
}

// Nobody is asked: the browsers that hold the selected options' data are closed first with
// /close, and the options of those still running are left out. So is Skype's history while
// Skype runs (only its user can quit it).
void guardRunningPrograms(Cleaner& cleaner, const std::vector<std::string>& keys, bool close) {
    ProcessGuard guard(cleaner.options());
    std::vector<int> state(kBrowserCount, -1); // -1 not looked at, 0 not running, 1 running
    auto running = [&](int row) {
        if (state[row] < 0)
            state[row] = guard.IsBrowserRunning(row) && !(close && guard.CloseBrowserUnasked(row));
        return state[row] == 1;
    };
    for (const std::string& key : keys) {
        if (!isOn(cleaner.options(), *findOption(key))) continue;
        for (int row : browserRowsHolding(key)) {
            if (!running(row)) continue;
            leaveOut(cleaner, key, browserTable()[row].displayName);
            break;
        }
    }
    if (!guard.IsSkypeRunning()) return;
    for (const std::string& key : groupOptionNames("skype", kHeldWhileRunning))
        if (isOn(cleaner.options(), *findOption(key))) leaveOut(cleaner, key, kSkype.displayName);
}

// Clear All's clean, with the report of what went and what stayed: the direct clean, or the
// threaded run's table (on this thread: no progress window) when shredding is on.
const EffectReport& clean(Cleaner& cleaner, const std::vector<std::string>& keys, bool close) {
    SystemEffects& effects = cleaner.systemEffects();
    effects.setRecording(true);
    effects.setUnattended(true);
    cleaner.forgetLastReport();
    guardRunningPrograms(cleaner, keys, close);
    cleaner.options().stopRequested = 0;
    if (cleaner.options().shredder.shred)
        runTaskTable(cleaner, nullptr, nullptr);
    else
        runDirectClean(cleaner, nullptr, [] { return true; });
    return effects.report();
}

bool writeReport(const std::string& path, const std::string& text) {
    // UTF-8 with its mark, as the Preview window's "Save as..." writes it.
    const std::string bytes = "\xEF\xBB\xBF" + text;
    File file;
    return file.create(path) && file.write(bytes.data(), static_cast<DWORD>(bytes.size())) && file.flush();
}

const char kPasswordRefusal[] =
    "Refused: \"Protect with password\" is on. /select and /close are not taken from the command line; "
    "/clean alone runs the stored selection.\r\n";
const char kCleanRunning[] = "Refused: another clean of this program is running.\r\n";

} // namespace

int runCommandLine(const std::string& folder, const std::vector<std::string>& words) {
    ConsoleOutput console;
    const std::vector<std::string> keys = cleanOptionKeys();
    const CommandRequest request = parseCommandLine(words, keys);
    if (!request.error.empty()) {
        console.error("vorn.exe: " + request.error + "\r\n\r\n" + usageText());
        return kExitWrongCommandLine;
    }
    if (request.action == CommandAction::Usage) {
        console.out(usageText());
        return kExitAllWent;
    }

    static OptionSet options;
    options.programFolder = folder;
    unsigned long error = 0;
    const SettingsRead read = readSettings(options, error);
    if (read == SettingsRead::unreadable || read == SettingsRead::wrong) {
        console.error(read == SettingsRead::wrong
                          ? "settings.dat has the wrong header: nothing was removed.\r\n"
                          : "settings.dat cannot be read (error " + std::to_string(error) +
                                "): nothing was removed.\r\n");
        return kExitSettingsUnreadable;
    }
    if (request.action == CommandAction::List) {
        console.out(listText(options, keys));
        return kExitAllWent;
    }
    if ((request.select || request.close) && options.settings.passwordProtect) {
        console.error(kPasswordRefusal);
        return kExitRefused;
    }
    if (request.select) selectOnly(options, keys, request.selection);

    ::CoInitialize(nullptr);
    std::string text;
    int code = kExitAllWent;
    if (request.action == CommandAction::Preview) {
        PreviewProgress progress;
        EffectReport report;
        runPreview(options, OptionSetGates(options), progress, report);
        text = reportText(report, kPreviewReportHeading, PageOptionNaming());
    } else {
        CleanLock lock;
        if (!lock.Acquire()) {
            console.error(kCleanRunning);
            return kExitRefused;
        }
        Cleaner cleaner(options);
        const EffectReport& report = clean(cleaner, keys, request.close);
        text = reportText(report, kLastCleanReportHeading, PageOptionNaming());
        code = exitCodeAfterClean(report.total().stayed);
    }
    if (request.reportPath.empty()) {
        console.out(text);
    } else if (!writeReport(request.reportPath, text)) {
        console.error("The report could not be written to " + request.reportPath + ".\r\n");
    }
    return code;
}
