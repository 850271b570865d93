/*
 * Creates the worker suspended through _beginthreadex, with entry as its routine and this object
 * as its argument. Once resumed, entry calls Run unless the destructor abandoned the worker first,
 * and it swallows whatever Run throws.
 */
#include "framework/Thread.h"

#include "framework/MessagePump.h"

#include <process.h>

Thread::Thread() = default;

Thread::~Thread() {
    if (!thread_) return;
    if (!resumed_) {
        // Set before resuming, so entry returns without calling Run; a thread left suspended would
        // never end, and Join would wait forever.
        abandoned_ = true;
        Resume();
    }
    Continue();
    Join();
}

bool Thread::Start(int priority) {
    unsigned id = 0;
    thread_.reset(reinterpret_cast<HANDLE>(::_beginthreadex(nullptr, 0, entry, this, CREATE_SUSPENDED, &id)));
    if (!thread_) return false;
    id_ = id;
    ::SetThreadPriority(thread_.get(), priority);
    return true;
}

bool Thread::Resume() {
    if (!thread_) return false;
    resumed_ = true;
    return ::ResumeThread(thread_.get()) == 1;
}

bool Thread::Join(DWORD timeoutMs) {
    return !thread_ || waitPumpingMessages(thread_.get(), timeoutMs);
}

bool Thread::IsRunning() const {
    return thread_ && ::WaitForSingleObject(thread_.get(), 0) == WAIT_TIMEOUT;
}

unsigned __stdcall Thread::entry(void* self) {
    auto* thread = static_cast<Thread*>(self);
    if (!thread->abandoned_) {
        try {
            thread->Run();
        } catch (...) {
            // Nothing above the thread can take it; the worker just ends.
        }
    }
    return 0;
}
