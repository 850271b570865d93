// The preview of a direct clean: the same steps, in the same order, with effects that only list.
#pragma once

#include "engine/effects/EffectReport.h"
#include "engine/run/TaskTable.h"

#include <atomic>
#include <cstdint>
#include <set>
#include <string>

struct OptionSet;

// What the collecting thread shows the window, read while it works.
struct PreviewProgress {
    std::atomic<bool> cancel{false};
    std::atomic<int> step{-1}; // the CleanStep being previewed
    std::atomic<std::uint64_t> items{0};
};

// Gate values taken once, on the thread that owns the pages, for a run on another thread.
class GateSnapshot : public GateValues {
  public:
    explicit GateSnapshot(const GateValues& values);
    bool isOn(const std::string& optionName) const override { return on_.count(optionName) != 0; }

  private:
    std::set<std::string> on_;
};

// Lists in `report` what the direct clean would remove with these values: the browser, Windows
// and applications steps, the Skype steps included (the clean asks first to quit Skype; the
// preview asks nothing). False when cancelled; the report then holds what was found so far.
bool runPreview(OptionSet& options, const GateValues& values, PreviewProgress& progress,
                EffectReport& report);
