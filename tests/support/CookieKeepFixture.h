// What the keep-list tests of every cookie store share: hosts written as the stores write them,
// each kept or not by one list; cookie names and values that show in a file's raw bytes; and a
// step run as a preview and then as a clean, with both reports.
#pragma once

#include "engine/effects/EffectReport.h"
#include "engine/run/Cleaner.h"
#include "options/CookieKeepList.h"

#include <string>
#include <vector>

struct TestCookieHost {
    const char* host; // as a store writes it
    bool kept;        // by testKeepList()
};
// Subdomains, a domain cookie's dot, case and a trailing dot kept; look-alikes and hosts above an
// entry not.
extern const std::vector<TestCookieHost> kTestCookieHosts;
// "example.com" and "bank.test".
CookieKeepList testKeepList();

// The cookie of host i: "cookie_kept_03" or "cookie_gone_07", its value likewise.
std::string testCookieName(std::size_t i);
std::string testCookieValue(std::size_t i);
// The names and values of every host not kept, to look for in raw bytes.
std::vector<std::string> goneCookieTexts();
// One statement for each test host: `row` with "$HOST", "$NAME", "$VALUE" and "$N" (the host's
// number, two digits) replaced.
std::string statementsForTestHosts(const std::string& row);
// Every row of a query, of the kept hosts' only with `keptOnly`: `select` ends in its FROM, and
// `hostColumn` names the host.
std::string rowsOfTestHosts(const std::wstring& path, const std::string& select,
                            const std::string& hostColumn, bool keptOnly);
// "'example.com','.example.com',..." : the kept hosts as written, for an IN (...) of a test query.
std::string keptHostsSql();

struct StepReports {
    EffectTotals preview;
    EffectTotals clean;
    std::vector<EffectItem> previewItems;
    std::vector<EffectItem> cleanItems;
};
// Runs the step as a preview (which must change nothing), then as a clean that records.
StepReports previewThenClean(Cleaner& cleaner, CleanStep step);
// The preview's figures are the clean's.
void expectSameTotals(const StepReports& reports);
// The host items of a report, each as "host cookies/siteData kept|goes".
std::vector<std::string> hostLines(const std::vector<EffectItem>& items);
