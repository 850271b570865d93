#include "tests/pages/PageFixture.h"

std::wstring specialFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

Trace file(int csidl, const std::wstring& below) {
    return {false, specialFolder(csidl) + below};
}
Trace key(const std::wstring& path) {
    return {true, path};
}

namespace {

// A Firefox-family browser's page: a cookie file in a profile below its folder.
PageCase firefoxCase(const FirefoxBrowser& browser) {
    return {browser.scope,
            browser.pageId,
            browser.control(FirefoxItem::History),
            kBrowserClear,
            true,
            {file(CSIDL_APPDATA, widen(browser.folder) + L"\\Profiles\\qv.default\\cookies.txt")}};
}

// What every box on removes in a Chromium browser's Default profile (its four tasks: history,
// cache, cookies, passwords): the browsers named here in the current layout, the others in Chrome's.
std::vector<std::wstring> chromiumTraces(const std::string& scope) {
    if (scope == "edge")
        return {L"Sessions\\Session_13350000000000000", L"Code Cache\\js\\index", L"Network\\Cookies",
                L"Login Data"};
    if (scope == "brave") return {L"History", L"GPUCache\\data_0", L"Network\\Cookies", L"Login Data"};
    if (scope == "vivaldi")
        return {L"History", L"Cache\\Cache_Data\\f_000001", L"Network\\Cookies", L"Login Data For Account"};
    return {L"History", L"Cache\\f_000001", L"Cookies", L"Login Data"};
}

PageCase chromiumCase(const ChromiumBrowser& browser) {
    PageCase page{browser.scope, browser.pageId, browser.control(ChromiumItem::History),
                  kBrowserClear, true,           {}};
    for (const std::wstring& below : chromiumTraces(browser.scope))
        page.traces.push_back(
            file(browser.profileFolder ? CSIDL_APPDATA : CSIDL_LOCAL_APPDATA,
                 widen(browser.userData) + (browser.profileFolder ? L"\\" : L"\\Default\\") + below));
    return page;
}

std::vector<PageCase> makePageCases() {
    std::vector<PageCase> cases = {
        {"internet-explorer",
         360,
         917,
         kBrowserClear,
         true,
         {key(L"Software\\Microsoft\\Internet Explorer\\TypedURLs")}},
        firefoxCase(kFirefoxBrowsers[0]),
        {"safari",
         362,
         968,
         kBrowserClear,
         true,
         {file(CSIDL_APPDATA, L"\\Apple Computer\\Safari\\History.plist")}},
        {"opera", 363, 920, kBrowserClear, true, {file(CSIDL_APPDATA, L"\\Opera\\Opera\\cookies4.dat")}},
        {"mozilla",
         364,
         922,
         kBrowserClear,
         true,
         {file(CSIDL_APPDATA, L"\\Mozilla\\Profiles\\default\\qv.slt\\cookies.txt")}},
        {"netscape",
         365,
         919,
         kBrowserClear,
         true,
         {file(CSIDL_APPDATA, L"\\Netscape\\Nsb\\Profiles\\default\\qv.slt\\cookies.txt")}},
    };
    for (const ChromiumBrowser& browser : kChromiumBrowsers)
        cases.push_back(chromiumCase(browser));
    for (int row = 1; row < kFirefoxBrowserCount; ++row)
        cases.push_back(firefoxCase(kFirefoxBrowsers[row]));
    const PageCase rest[] = {
        {"windows",
         374,
         1134,
         kWindowsClear,
         true,
         {file(CSIDL_APPDATA, L"\\Microsoft\\Windows\\Recent\\qv-trace.txt"),
          key(L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU")}},
        {"applications",
         375,
         952,
         kApplicationsClear,
         false,
         {key(L"Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Paint\\Recent File List")}},
    };
    cases.insert(cases.end(), std::begin(rest), std::end(rest));
    return cases;
}

} // namespace

const std::vector<PageCase>& pageCases() {
    static const std::vector<PageCase> cases = makePageCases();
    return cases;
}

std::string sticksOut(const RECT& inner, const RECT& outer) {
    std::string out;
    if (inner.left < outer.left) out += " left";
    if (inner.top < outer.top) out += " top";
    if (inner.right > outer.right) out += " right by " + std::to_string(inner.right - outer.right);
    if (inner.bottom > outer.bottom) out += " bottom by " + std::to_string(inner.bottom - outer.bottom);
    return out;
}

std::uint32_t chromiumBits() {
    std::uint32_t bits = 0;
    for (const ChromiumBrowser& browser : kChromiumBrowsers)
        bits |= browser.bit;
    return bits;
}
