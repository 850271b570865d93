// A text one thread writes while another reads it: the clean worker names the file it removes
// and the progress window shows it whenever it gets round to it.
#pragma once

#include <mutex>
#include <string>

class SharedText {
  public:
    void set(const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex_);
        text_ = text;
    }
    std::string get() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return text_;
    }

  private:
    mutable std::mutex mutex_;
    std::string text_;
};
