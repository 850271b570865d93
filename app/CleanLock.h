// One clean at a time across the program's processes: the window's copy and a command-line run
// each hold a named mutex while they clean; whoever finds it already there does not start.
#pragma once

#include "framework/Handle.h"

class CleanLock {
  public:
    // False when another clean of this program (in any process) holds the lock.
    bool Acquire();
    void Release() { handle_.reset(); }
    bool held() const { return handle_.valid(); }

  private:
    KernelHandle handle_;
};

// Holds an acquired lock for one clean and releases it however the clean ends, unless it was
// handed over to a run that ends later (the threaded run releases it when its window hears of the end).
class CleanLockHold {
  public:
    explicit CleanLockHold(CleanLock& lock) : lock_(lock) {}
    ~CleanLockHold() {
        if (!handedOver_) lock_.Release();
    }
    CleanLockHold(const CleanLockHold&) = delete;
    CleanLockHold& operator=(const CleanLockHold&) = delete;
    void handOver() { handedOver_ = true; }

  private:
    CleanLock& lock_;
    bool handedOver_ = false;
};
