// A worker thread: created suspended so its owner can hand it what it needs, then resumed. The
// user-interface thread pauses it cooperatively: the worker calls CheckPoint between its steps
// and holds there while paused. A running worker is never suspended by the system: frozen inside
// a heap lock it would block the first dialog that allocates.
#pragma once

#include "framework/Handle.h"
#include "framework/PauseGate.h"

#include <atomic>

class Thread {
  public:
    Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    // Waits for a resumed worker to end; a worker never resumed ends without running.
    virtual ~Thread();

    // Creates the thread suspended.
    bool Start(int priority = THREAD_PRIORITY_NORMAL);
    // Lets a started thread run; true when it was held by the system until now.
    bool Resume();
    // Waits for the end of Run, pumping messages meanwhile.
    bool Join(DWORD timeoutMs = INFINITE);
    bool IsRunning() const;

    void Pause() { gate_.Pause(); }
    void Continue() { gate_.Continue(); }
    bool IsPaused() const { return gate_.IsPaused(); }
    // After Pause: waits (pumping messages) until the worker holds at a checkpoint.
    bool WaitUntilHeld(DWORD timeoutMs = INFINITE) { return gate_.WaitUntilHeld(timeoutMs); }
    // For code the worker runs that checks in by itself (long loops inside one step).
    PauseGate& pauseGate() { return gate_; }

    HANDLE handle() const { return thread_.get(); }
    DWORD id() const { return id_; }

  protected:
    virtual void Run() = 0;
    // Called by the worker between steps: returns at once unless paused, then when continued.
    void CheckPoint() { gate_.CheckPoint(); }

  private:
    static unsigned __stdcall entry(void* self);

    KernelHandle thread_;
    PauseGate gate_;
    DWORD id_ = 0;
    std::atomic<bool> resumed_{false};
    std::atomic<bool> abandoned_{false};
};
