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
