// What the shredder tells the progress window, which paints on a thread of its own, without ever
// waiting for it. The newest bar range and position are kept here, and at most one notice (message
// 10010) is on its way: the window takes the newest state when the notice arrives. Under Wine each
// position costs the window a repaint of a millisecond or two, and a clean of many small files
// gives every file a range and positions for each pass: posted one by one, they would keep the
// window painting old positions for seconds after the last file had gone.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

// Posted to the progress window of a threaded run: a file's shredding has started or its bar has
// moved. The window shows the newest file and takes the bar's state (ProgressFeed::showOnBar).
const UINT kMsgShreddingFile = 10010;

class ProgressFeed {
  public:
    // The window that shows the run and its bar; both stay set after the window closes. Each new
    // window starts with no notice on its way.
    void attach(HWND window, HWND bar);
    // Tells the window, unless a notice is still on its way (that one will show the newest state).
    void notify();
    // The worker's side: the bar's range, then positions from 0 to the range. A position is kept
    // only when it moves the bar by at least one pixel (and one step in a hundred); the first
    // position and the full bar always are.
    void setRange(std::uint64_t high);
    void setPosition(std::uint64_t position);
    // The window's side, on its own thread, when the notice arrives: marks the notice as taken
    // first, so that what the worker sets from then on is told again, then puts the newest range
    // and position on the bar.
    void showOnBar();

  private:
    HWND window_ = nullptr;
    HWND bar_ = nullptr;
    std::atomic<bool> noticeOnItsWay_{false};
    // The bar's messages take 32-bit values.
    std::atomic<std::uint32_t> range_{0};
    std::atomic<std::uint32_t> position_{0};
    // The worker's: the range, the bar's width in steps and the step the position reaches.
    static constexpr std::uint64_t kNothingShown = ~std::uint64_t(0);
    std::uint64_t workerRange_ = 0;
    std::uint64_t steps_ = 1;
    std::uint64_t stepShown_ = kNothingShown;
    // The window's: what the bar was last given.
    std::uint32_t rangeOnBar_ = 0;
    bool barSet_ = false;
};
