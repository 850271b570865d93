#include "engine/run/Cleaner.h"

#include "engine/run/CleanTasks.h"
#include "engine/guard/FolderGuardCache.h"
#include "engine/preview/PreviewEffects.h"
#include "engine/effects/SystemEffects.h"
#include "options/CookieKeepFile.h"

#include <exception>
#include <new>

namespace {

// What stays of a step whose task ended early: the report names the step's option above it.
EffectItem unfinishedTaskItem() {
    EffectItem item;
    item.kind = EffectKind::Other;
    item.what = "(the rest of this task)";
    return item;
}

} // namespace

Cleaner::Cleaner(OptionSet& options, std::unique_ptr<SystemEffects> systemEffects)
    : options_(options),
      systemEffects_(systemEffects ? std::move(systemEffects) : std::make_unique<SystemEffects>(options)),
      effects_(systemEffects_.get()) {}

Cleaner::~Cleaner() = default;

void Cleaner::setEffects(CleanEffects* effects) {
    effects_ = effects ? effects : systemEffects_.get();
}

void Cleaner::forgetLastReport() {
    systemEffects_->report().clear();
}

void Cleaner::removeFile(const std::string& path) {
    effects_->removeFile(path);
}

bool Cleaner::perform(CleanStep step, HWND clipboardOwner) {
    effects_->beginStep(step);
    // A task that fails ends alone: the report says so and the next step runs.
    try {
        return performTask(step, clipboardOwner);
    } catch (const PreviewCancelled&) {
        throw;
    } catch (const std::bad_alloc&) {
        effects_->reportStayed(unfinishedTaskItem(), "the task failed: out of memory");
    } catch (const std::exception& failure) {
        effects_->reportStayed(unfinishedTaskItem(), std::string("the task failed: ") + failure.what());
    } catch (...) {
        effects_->reportStayed(unfinishedTaskItem(), "the task failed");
    }
    return true;
}

bool Cleaner::performTask(CleanStep step, HWND clipboardOwner) {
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

void Cleaner::beginRun() {
    doneThisRun_.clear();
    folderGuards_.reset();
}

bool Cleaner::firstTimeThisRun(const std::string& what) {
    return doneThisRun_.insert(what).second;
}

const CookieKeepList* Cleaner::cookiesToKeep() {
    if (keepListInUse_) return keepListInUse_;
    CookieKeepRead read = readCookieKeepFile(options_.programFolder);
    if (read.usable()) {
        keepListRead_ = std::move(read.list);
        return &keepListRead_;
    }
    EffectItem skipped;
    skipped.kind = EffectKind::Other;
    skipped.what = "Cookies and site data";
    effects_->reportStayed(skipped, "skipped: " + read.why);
    if (firstTimeThisRun(kCookieKeepFileName))
        effects_->showMessage("Cookies to keep", read.why +
                                                     "\n\nNo cookies or site data were removed, so that the "
                                                     "sites you keep stay signed in. Correct the list on the "
                                                     "\"Cookies to keep\" page.");
    return nullptr;
}
