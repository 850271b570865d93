/*
 * Runs single steps for the cleaner. A direct action goes straight to the current effects; any
 * other step goes to its table task. Removals also go through the effects, which fall back to the
 * system's own when none are set.
 */
#include "engine/Cleaner.h"

#include "engine/CleanTasks.h"
#include "engine/SystemEffects.h"
#include "framework/PauseGate.h"

// effects_ may take systemEffects_.get() here because systemEffects_ is declared, and so
// initialised, before it.
Cleaner::Cleaner(OptionSet& options)
    : options_(options), systemEffects_(new SystemEffects(*this)), effects_(systemEffects_.get()) {}

Cleaner::~Cleaner() = default;

void Cleaner::setEffects(CleanEffects* effects) {
    effects_ = effects ? effects : systemEffects_.get();
}

void Cleaner::removeFile(const std::string& path) {
    effects_->removeFile(path);
}

void Cleaner::setProgress(HWND progressWindow, HWND progressBar) {
    progressWindow_ = progressWindow;
    progressBar_ = progressBar;
}

bool Cleaner::hasTask(CleanStep step) {
    return isDirectAction(step) || cleanTaskOf(step) != nullptr;
}

bool Cleaner::perform(CleanStep step, HWND clipboardOwner) {
    effects_->beginStep(step);
    // Dropping the guard makes the next walk resolve the folders again, for this step.
    folderGuard_.reset();
    switch (step) {
    case CleanStep::EmptyRecycleBinTwice:
        effects_->emptyRecycleBin();
        effects_->emptyRecycleBin();
        return true;
    case CleanStep::ClearShellRecentDocuments:
        effects_->clearShellRecentDocuments();
        return true;
    case CleanStep::EmptyClipboard:
        effects_->emptyClipboard(clipboardOwner);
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
    // The check point holds while the worker is paused, so the flag is read only after the worker
    // is let go on.
    if (pauseGate_) pauseGate_->CheckPoint();
    return options_.stopRequested != 0;
}
