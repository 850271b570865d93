#include "engine/effects/ProgressFeed.h"

#include <commctrl.h>

namespace {

// Each step repaints the bar, and a wide bar would cost a repaint per pixel: steps of 1% of its
// length still look smooth.
const std::uint64_t kMaxBarSteps = 100;

std::uint32_t barValue(std::uint64_t value) {
    return value > 0x7FFFFFFFu ? 0x7FFFFFFFu : static_cast<std::uint32_t>(value);
}

} // namespace

void ProgressFeed::attach(HWND window, HWND bar) {
    window_ = window;
    bar_ = bar;
    noticeOnItsWay_ = false;
    barSet_ = false;
}

void ProgressFeed::notify() {
    if (!window_ || noticeOnItsWay_.exchange(true)) return;
    if (!::PostMessageW(window_, kMsgShreddingFile, 0, 0)) noticeOnItsWay_ = false;
}

void ProgressFeed::setRange(std::uint64_t high) {
    if (!bar_) return;
    workerRange_ = high;
    stepShown_ = kNothingShown;
    RECT client = {};
    ::GetClientRect(bar_, &client);
    steps_ = client.right > client.left ? static_cast<std::uint64_t>(client.right - client.left) : 1;
    if (steps_ > kMaxBarSteps) steps_ = kMaxBarSteps;
    // The scale of the range and positions only matters relative to each other.
    range_ = barValue(high);
}

void ProgressFeed::setPosition(std::uint64_t position) {
    if (!bar_) return;
    const std::uint64_t step = position == 0              ? 0
                               : position >= workerRange_ ? steps_
                                                          : position * steps_ / workerRange_;
    if (step == stepShown_) return;
    stepShown_ = step;
    position_ = barValue(position);
    notify();
}

void ProgressFeed::showOnBar() {
    noticeOnItsWay_ = false;
    if (!bar_) return;
    const std::uint32_t range = range_;
    const std::uint32_t position = position_;
    if (!barSet_ || range != rangeOnBar_) ::SendMessageW(bar_, PBM_SETRANGE32, 0, static_cast<LPARAM>(range));
    ::SendMessageW(bar_, PBM_SETPOS, static_cast<WPARAM>(position), 0);
    rangeOnBar_ = range;
    barSet_ = true;
}
