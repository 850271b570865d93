// A cookies step run for the keep list as the program runs it: previewed first, then cleaned,
// with both reports kept for comparing.
#pragma once

#include "engine/effects/EffectReport.h"
#include "engine/run/Cleaner.h"

#include <cstdint>
#include <map>
#include <string>

struct PreviewAndClean {
    EffectReport preview;
    EffectReport clean;
};

// Runs the step with `keep` as the keep list (nullptr: the file beside the program), through a
// preview and then through the clean, which records what it removed and shows no box.
PreviewAndClean previewThenClean(Cleaner& cleaner, CleanStep step, const CookieKeepList* keep);

struct ReportedHost {
    std::uint64_t cookies = 0;
    bool kept = false;
};
// The hosts a report lists, by their comparable form.
std::map<std::string, ReportedHost> reportedHosts(const EffectReport& report);
// The reasons of the items that stay, joined by "; ".
std::string stayReasons(const EffectReport& report);
