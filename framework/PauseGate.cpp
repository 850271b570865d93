#include "framework/PauseGate.h"

#include "framework/MessagePump.h"

PauseGate::PauseGate()
    : running_(::CreateEventW(nullptr, TRUE, TRUE, nullptr)),
      held_(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

void PauseGate::Pause() {
    // A hold reported for an earlier pause must not answer WaitUntilHeld for this one.
    ::ResetEvent(held_.get());
    ::ResetEvent(running_.get());
    paused_ = true;
}

void PauseGate::Continue() {
    paused_ = false;
    ::SetEvent(running_.get());
}

bool PauseGate::IsPaused() const {
    return ::WaitForSingleObject(running_.get(), 0) == WAIT_TIMEOUT;
}

bool PauseGate::WaitUntilHeld(DWORD timeoutMs) {
    return waitPumpingMessages(held_.get(), timeoutMs);
}

void PauseGate::CheckPoint() {
    if (!paused_) return;
    if (::WaitForSingleObject(running_.get(), 0) == WAIT_OBJECT_0) return;
    ::SetEvent(held_.get());
    ::WaitForSingleObject(running_.get(), INFINITE);
}
