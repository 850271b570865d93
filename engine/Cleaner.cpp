#include "engine/Cleaner.h"

#include "engine/CleanTasks.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Shell.h"
#include "framework/PauseGate.h"

Cleaner::Cleaner(OptionSet& options) : options_(options) {}

void Cleaner::setProgress(HWND progressWindow, HWND progressBar) {
    progressWindow_ = progressWindow;
    progressBar_ = progressBar;
}

bool Cleaner::hasTask(CleanStep step) {
    return isDirectAction(step) || cleanTaskOf(step) != nullptr;
}

bool Cleaner::perform(CleanStep step, HWND clipboardOwner) {
    switch (step) {
    case CleanStep::EmptyRecycleBinTwice:
        emptyRecycleBin();
        emptyRecycleBin();
        return true;
    case CleanStep::ClearShellRecentDocuments:
        clearRecentDocuments();
        return true;
    case CleanStep::EmptyClipboard:
        emptyClipboard(clipboardOwner);
        return true;
    default:
        break;
    }
    const CleanTask task = cleanTaskOf(step);
    if (!task) return false;
    task(*this);
    return true;
}

bool Cleaner::stopRequested() {
    if (pauseGate_) pauseGate_->CheckPoint();
    return options_.stopRequested != 0;
}
