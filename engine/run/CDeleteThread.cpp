#include "engine/run/CDeleteThread.h"

#include "engine/run/CleanRun.h"
#include "engine/run/Cleaner.h"

CDeleteThread::CDeleteThread(OptionSet& options, Cleaner& cleaner, HWND mainWindow, HWND owner)
    : options_(options), cleaner_(cleaner), mainWindow_(mainWindow), owner_(owner) {}

void CDeleteThread::Run() {
    cleaner_.systemEffects().setPauseGate(&pauseGate());
    try {
        runTaskTable(cleaner_, owner_, &pauseGate());
    } catch (...) {
        // The end sequence must still come: the progress window waits for it.
    }
    cleaner_.systemEffects().setPauseGate(nullptr);

    ::PostMessageW(owner_, kMsgCleanRunEnded, 0, 0);
    options_.stopRequested = 1;
    options_.cleanInProgress = 0;
    if (options_.exitAfterClean) ::PostMessageW(mainWindow_, WM_COMMAND, kCmdExitAfterClean, 0);
}

std::unique_ptr<CDeleteThread> startThreadedCleanRun(OptionSet& options, Cleaner& cleaner, HWND mainWindow,
                                                     HWND owner, HWND progressBar) {
    auto thread = std::make_unique<CDeleteThread>(options, cleaner, mainWindow, owner);
    if (!thread->Start(THREAD_PRIORITY_NORMAL)) return nullptr;
    cleaner.systemEffects().setProgress(owner, progressBar);
    thread->Resume();
    return thread;
}
