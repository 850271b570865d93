/*
 * Checks the framework's Thread class. Start creates the worker held, Resume lets Run begin, Pause
 * and Continue hold it at CheckPoint, and Join waits for it to end while keeping the caller's
 * windows answering. Each worker subclass reports through auto-reset events and atomics, and the
 * test thread waits on those events with a long timeout instead of sleeping. Stepper's stepped and
 * next events form a handshake, so the test decides when each round ends.
 */
#include "framework/Handle.h"
#include "framework/Thread.h"
#include "tests/support/TestWindow.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Generous: nothing here should come near it, but the 32-bit build runs emulated.
const DWORD kLongWaitMs = 120000;

KernelHandle makeEvent() {
    // Auto-reset and initially unsignalled: each SetEvent releases exactly one wait.
    return KernelHandle(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
}

bool signalled(const KernelHandle& event) {
    // A zero timeout only polls; a successful poll also resets the auto-reset event.
    return ::WaitForSingleObject(event.get(), 0) == WAIT_OBJECT_0;
}

bool waitFor(const KernelHandle& event) {
    return ::WaitForSingleObject(event.get(), kLongWaitMs) == WAIT_OBJECT_0;
}

class OwnerReader : public Thread {
  public:
    int owner = 0;
    std::atomic<int> ownerSeen{-1};
    KernelHandle ran = makeEvent();

  private:
    void Run() override {
        // Run reads owner only after Resume, so the 7 the test sets between Start and Resume is
        // what it sees.
        ownerSeen = owner;
        ::SetEvent(ran.get());
    }
};

// One step per round: a checkpoint, a count, then it waits to be let on.
class Stepper : public Thread {
  public:
    static const int kSteps = 3;
    std::atomic<int> steps{0};
    KernelHandle stepped = makeEvent();
    KernelHandle next = makeEvent();

  private:
    void Run() override {
        for (int i = 0; i < kSteps; ++i) {
            CheckPoint();
            ++steps;
            ::SetEvent(stepped.get());
            ::WaitForSingleObject(next.get(), INFINITE);
        }
    }
};

// Lets the worker take its remaining steps and end.
void finish(Stepper& worker) {
    // Each SetEvent on next ends one round, and stepped marks the next round's count. From 1 step:
    // next gives 2, next gives 3, the loop stops, and the last next lets Run return.
    while (worker.steps < Stepper::kSteps) {
        ::SetEvent(worker.next.get());
        ASSERT_TRUE(waitFor(worker.stepped));
    }
    ::SetEvent(worker.next.get());
    ASSERT_TRUE(worker.Join(kLongWaitMs));
}

TEST(Thread, StartsHeldSoTheOwnerCanPrepareItThenRunsAfterResume) {
    OwnerReader worker;
    ASSERT_TRUE(worker.Start());
    EXPECT_FALSE(signalled(worker.ran));
    worker.owner = 7;
    EXPECT_TRUE(worker.Resume()); // the system held it until now
    ASSERT_TRUE(worker.Join(kLongWaitMs));
    EXPECT_EQ(worker.ownerSeen, 7);
    EXPECT_FALSE(worker.IsRunning());
}

TEST(Thread, AWorkerNeverResumedEndsWithoutRunning) {
    KernelHandle ran;
    {
        OwnerReader worker;
        ASSERT_TRUE(worker.Start());
        // The event is moved out before the worker is destroyed, so it can still be checked once
        // the worker is gone.
        ran.reset(worker.ran.release());
    }
    EXPECT_FALSE(signalled(ran));
}

TEST(Thread, APausedWorkerHoldsAtItsCheckpointUntilContinued) {
    Stepper worker;
    ASSERT_TRUE(worker.Start());
    worker.Resume();
    ASSERT_TRUE(waitFor(worker.stepped));
    ASSERT_EQ(worker.steps, 1);

    // After Pause, releasing next lets round one finish; the worker then holds at round two's
    // CheckPoint, so steps stays 1 and no stepped is signalled, yet the thread still counts as
    // running.
    worker.Pause();
    EXPECT_TRUE(worker.IsPaused());
    ::SetEvent(worker.next.get());
    ASSERT_TRUE(worker.WaitUntilHeld(kLongWaitMs));
    EXPECT_EQ(worker.steps, 1);
    EXPECT_FALSE(signalled(worker.stepped));
    EXPECT_TRUE(worker.IsRunning());

    worker.Continue();
    ASSERT_TRUE(waitFor(worker.stepped));
    EXPECT_EQ(worker.steps, 2);
    finish(worker);
}

TEST(Thread, PausedBeforeItsFirstStepItDoesNothing) {
    Stepper worker;
    ASSERT_TRUE(worker.Start());
    // Pausing before Resume holds the worker at its first CheckPoint, before any step is counted.
    worker.Pause();
    worker.Resume();
    ASSERT_TRUE(worker.WaitUntilHeld(kLongWaitMs));
    EXPECT_EQ(worker.steps, 0);
    worker.Continue();
    ASSERT_TRUE(waitFor(worker.stepped));
    EXPECT_EQ(worker.steps, 1);
    finish(worker);
}

// Join pumps messages: a worker that sends to a window of the joining thread can finish.
class Sender : public Thread {
  public:
    HWND target = nullptr;
    std::atomic<LRESULT> answer{0};

  private:
    // SendMessage to another thread's window blocks until that thread processes messages, so Join
    // must pump them or this would never return; "four" gives a length of 4.
    void Run() override { answer = ::SendMessageW(target, WM_GETTEXTLENGTH, 0, 0); }
};

TEST(Thread, JoiningKeepsTheCallersWindowsAnswering) {
    TestWindow window;
    window.SetText("four");
    Sender worker;
    worker.target = window.handle();
    ASSERT_TRUE(worker.Start());
    worker.Resume();
    ASSERT_TRUE(worker.Join(kLongWaitMs));
    EXPECT_EQ(worker.answer, 4);
}

} // namespace
