// One run of the update check on a worker thread of its own. The worker builds the status text
// and posts the page a message each time it changes (wParam 1 when the check has ended, lParam
// the check's tag); the page reads the text under the lock. Nothing the worker does blocks the
// page: it sees the abort flag at least every 100 ms, name look-up and connect included, and the
// page never waits for it. The whole check has a time limit (updateCheckTimeLimitMs): past it the
// check fails as a connection that could not be made.
#pragma once

#include "help/VersionFile.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

class UpdateCheck : public std::enable_shared_from_this<UpdateCheck> {
  public:
    static const UINT kProgressMessage = 10024;
    // A server that sends without end is cut off here; what came is parsed.
    static const size_t kAnswerLimit = 1024 * 1024;

    UpdateCheck(HWND page, LPARAM tag, const std::string& name, Version running);
    // False when the thread could not be started.
    bool Start();
    void Abort() { aborted_ = true; }

    std::string status() const;
    bool hasUpgradeNote() const;
    std::string upgradeNote() const;

  private:
    static unsigned __stdcall entry(void* self);
    void Run();
    bool aborted() const { return aborted_; }
    void SetStatus(const std::string& text);
    void Append(const std::string& text);
    void Post(bool ended) const;

    HWND page_;
    LPARAM tag_;
    std::string name_;
    Version running_;
    std::atomic<bool> aborted_{false};
    mutable std::mutex mutex_;
    std::string status_;
    bool hasUpgradeNote_ = false;
    std::string upgradeNote_;
};
