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

const std::vector<PageCase>& pageCases() {
    static const std::vector<PageCase> cases = {
        {"internet-explorer",
         360,
         917,
         kBrowserClear,
         true,
         {key(L"Software\\Microsoft\\Internet Explorer\\TypedURLs")}},
        {"firefox",
         361,
         940,
         kBrowserClear,
         true,
         {file(CSIDL_APPDATA, L"\\Mozilla\\Firefox\\Profiles\\qv.default\\cookies.txt")}},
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
        // Every box on runs Chrome's four tasks: history, cache, cookies, passwords.
        {"chrome",
         366,
         1033,
         kBrowserClear,
         true,
         {file(CSIDL_LOCAL_APPDATA, L"\\Google\\Chrome\\User Data\\Default\\History"),
          file(CSIDL_LOCAL_APPDATA, L"\\Google\\Chrome\\User Data\\Default\\Cache\\f_000001"),
          file(CSIDL_LOCAL_APPDATA, L"\\Google\\Chrome\\User Data\\Default\\Cookies"),
          file(CSIDL_LOCAL_APPDATA, L"\\Google\\Chrome\\User Data\\Default\\Login Data")}},
        // The browsers built like Chrome, in the current layout.
        {"edge",
         367,
         1160,
         kBrowserClear,
         true,
         {file(CSIDL_LOCAL_APPDATA,
               L"\\Microsoft\\Edge\\User Data\\Default\\Sessions\\Session_13350000000000000"),
          file(CSIDL_LOCAL_APPDATA, L"\\Microsoft\\Edge\\User Data\\Default\\Code Cache\\js\\index"),
          file(CSIDL_LOCAL_APPDATA, L"\\Microsoft\\Edge\\User Data\\Default\\Network\\Cookies"),
          file(CSIDL_LOCAL_APPDATA, L"\\Microsoft\\Edge\\User Data\\Default\\Login Data")}},
        {"brave",
         368,
         1165,
         kBrowserClear,
         true,
         {file(CSIDL_LOCAL_APPDATA, L"\\BraveSoftware\\Brave-Browser\\User Data\\Default\\History"),
          file(CSIDL_LOCAL_APPDATA, L"\\BraveSoftware\\Brave-Browser\\User Data\\Default\\GPUCache\\data_0"),
          file(CSIDL_LOCAL_APPDATA, L"\\BraveSoftware\\Brave-Browser\\User Data\\Default\\Network\\Cookies"),
          file(CSIDL_LOCAL_APPDATA, L"\\BraveSoftware\\Brave-Browser\\User Data\\Default\\Login Data")}},
        {"vivaldi",
         369,
         1170,
         kBrowserClear,
         true,
         {file(CSIDL_LOCAL_APPDATA, L"\\Vivaldi\\User Data\\Default\\History"),
          file(CSIDL_LOCAL_APPDATA, L"\\Vivaldi\\User Data\\Default\\Cache\\Cache_Data\\f_000001"),
          file(CSIDL_LOCAL_APPDATA, L"\\Vivaldi\\User Data\\Default\\Network\\Cookies"),
          file(CSIDL_LOCAL_APPDATA, L"\\Vivaldi\\User Data\\Default\\Login Data For Account")}},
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
