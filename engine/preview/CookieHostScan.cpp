#include "engine/preview/CookieHostScan.h"

#include "engine/preview/PreviewEffects.h"
#include "engine/run/Cleaner.h"

#include <algorithm>
#include <map>

bool isCookiesStepName(const std::string& name) {
    const std::string suffix = ".cookies";
    return name.size() > suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::vector<CookieHostFound> scanCookieHosts(OptionSet& options, const std::atomic<bool>* cancel) {
    PreviewEffects effects(cancel);
    Cleaner cleaner(options);
    cleaner.setEffects(&effects);
    const CookieKeepList none;
    cleaner.useCookieKeepList(&none);
    cleaner.beginRun();
    try {
        for (int step = 0; step < static_cast<int>(CleanStep::Count); ++step)
            if (isCookiesStepName(cleanStepName(static_cast<CleanStep>(step))))
                cleaner.perform(static_cast<CleanStep>(step), nullptr);
    } catch (const PreviewCancelled&) {
    }

    std::map<std::string, CookieHostFound> found;
    for (const OptionEffects& option : effects.report().options())
        for (const EffectItem& item : option.items) {
            if (item.kind != EffectKind::CookieHost || item.what.empty()) continue;
            CookieHostFound& host = found[item.what];
            host.host = item.what;
            host.cookies += item.count;
            host.siteData += item.values;
            if (std::find(host.options.begin(), host.options.end(), option.option) == host.options.end())
                host.options.push_back(option.option);
        }
    std::vector<CookieHostFound> hosts;
    hosts.reserve(found.size());
    for (auto& entry : found)
        hosts.push_back(std::move(entry.second));
    return hosts;
}
