// A flag raised for as long as a piece of work runs: however the work ends, an exception
// included, the flag is down again afterwards and the next piece of work is not refused.
#pragma once

template <class Flag> class ScopedFlag {
  public:
    explicit ScopedFlag(Flag& flag) : flag_(&flag) { *flag_ = 1; }
    ~ScopedFlag() {
        if (flag_) *flag_ = 0;
    }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

    // From now on someone else lowers it (the worker of a threaded run, at the run's end).
    void handOver() { flag_ = nullptr; }

  private:
    Flag* flag_;
};
