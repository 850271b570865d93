#include "tests/support/CookieKeepRun.h"

#include "engine/preview/PreviewEffects.h"

PreviewAndClean previewThenClean(Cleaner& cleaner, CleanStep step, const CookieKeepList* keep) {
    PreviewAndClean reports;
    cleaner.useCookieKeepList(keep);
    PreviewEffects preview;
    cleaner.setEffects(&preview);
    cleaner.beginRun();
    cleaner.perform(step, nullptr);
    reports.preview = preview.report();
    cleaner.setEffects(nullptr);
    cleaner.forgetLastReport();
    cleaner.systemEffects().setRecording(true);
    cleaner.systemEffects().setUnattended(true);
    cleaner.beginRun();
    cleaner.perform(step, nullptr);
    reports.clean = cleaner.systemEffects().report();
    cleaner.useCookieKeepList(nullptr);
    return reports;
}

std::map<std::string, ReportedHost> reportedHosts(const EffectReport& report) {
    std::map<std::string, ReportedHost> hosts;
    for (const OptionEffects& option : report.options())
        for (const EffectItem& item : option.items)
            if (item.kind == EffectKind::CookieHost) {
                ReportedHost& host = hosts[item.what];
                host.cookies += item.count;
                host.kept = item.kept;
            }
    return hosts;
}

std::string stayReasons(const EffectReport& report) {
    std::string reasons;
    for (const OptionEffects& option : report.options())
        for (const EffectItem& item : option.items)
            if (item.staying()) reasons += (reasons.empty() ? "" : "; ") + item.what + ": " + item.stays;
    return reasons;
}
