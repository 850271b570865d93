// A cooperative pause: one thread asks another to hold at its next checkpoint and waits until it
// does. The holder waits on an event, so it never stops inside a lock the asking thread needs.
#pragma once

#include "framework/Handle.h"

#include <atomic>

class PauseGate {
  public:
    PauseGate();
    PauseGate(const PauseGate&) = delete;
    PauseGate& operator=(const PauseGate&) = delete;

    void Pause();
    void Continue();
    bool IsPaused() const;
    // After Pause: waits (pumping messages) until the other thread holds at a checkpoint.
    bool WaitUntilHeld(DWORD timeoutMs = INFINITE);
    // Returns at once unless paused, then when continued.
    void CheckPoint();

  private:
    // Read by every checkpoint without a system call: checkpoints come once per written chunk.
    std::atomic<bool> paused_{false};
    KernelHandle running_; // manual reset: signalled while not paused
    KernelHandle held_;    // auto reset: a checkpoint was reached while paused
};
