#include "pages/BrowserPage.h"

#include "engine/run/Cleaner.h"
#include "engine/run/OptionSetGates.h"
#include "engine/process/ProcessGuard.h"
#include "options/FirefoxBrowsers.h"
#include "options/OptionTable.h"
#include "pages/MozillaPageIds.h"
#include "pages/NetscapePageIds.h"
#include "pages/OperaPageIds.h"
#include "pages/SafariPageIds.h"

#include <algorithm>
#include <cstring>

namespace {

bool isBrowserPage(int templateId) {
    static const int kBrowserPages[] = {141, 143, 144, 145, 146};
    if (std::find(std::begin(kBrowserPages), std::end(kBrowserPages), templateId) != std::end(kBrowserPages))
        return true;
    for (const ChromiumBrowser& browser : kChromiumBrowsers)
        if (browser.dialogId == templateId) return true;
    for (const FirefoxBrowser& browser : kFirefoxBrowsers)
        if (browser.dialogId == templateId) return true;
    return false;
}

bool isCategoryWord(std::uint32_t BrowserWords::*word) {
    return word == &BrowserWords::history || word == &BrowserWords::cache || word == &BrowserWords::cookies ||
           word == &BrowserWords::passwords || word == &BrowserWords::downloads;
}

bool inScope(CleanStep step, const std::string& scope) {
    return std::strncmp(cleanStepName(step), (scope + ".").c_str(), scope.size() + 1) == 0;
}

} // namespace

void performSteps(Cleaner& cleaner, const std::vector<CleanStep>& steps, HWND clipboardOwner) {
    for (CleanStep step : steps)
        cleaner.perform(step, clipboardOwner);
}

CBrowserPage::CBrowserPage(const PageContext& context, const BrowserPageSpec& spec)
    : COptionPage(context, {spec.templateId, IDC_BROWSER_APPLY, IDC_BROWSER_RESET}), spec_(spec) {}

bool CBrowserPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    return dispatchMessageMap(*this, message, wParam, lParam, result) ||
           COptionPage::OnMessage(message, wParam, lParam, result);
}

void CBrowserPage::Apply() {
    ReadValues();
    WritePage();
    SetApplied();
}

void CBrowserPage::WritePage() {
    WriteValues();
    // The five category words hold one bit per browser: each page's boxes give its bits, this
    // page's as just read and the others' as applied (only the page on view can be dirty).
    BrowserWords& words = options_.browser;
    words.history = words.cache = words.cookies = words.passwords = words.downloads = 0;
    for (const OptionRef& option : checkboxOptions())
        if (option.word && isCategoryWord(option.word) && isBrowserPage(option.dialogId))
            setOn(options_, option, heldValues_.isOn(option.name));
}

bool CBrowserPage::QuickSelect() {
    SelectShareAndApply();
    return true;
}

void CBrowserPage::OnClear() {
    RunPageClear({spec_.resetDirtyFirst, true,
                  [this] {
                      for (int row : browserRowsOf(spec_.scope))
                          guard_.AskToCloseProgram(browserTable()[row]);
                  },
                  [this] {
                      // The browser's own share of the direct clean, in its order, by the applied options.
                      std::vector<CleanStep> steps = directBrowserSteps(OptionSetGates(options_));
                      steps.erase(
                          std::remove_if(steps.begin(), steps.end(),
                                         [this](CleanStep step) { return !inScope(step, spec_.scope); }),
                          steps.end());
                      performSteps(cleaner_, steps, handle());
                  }});
}

CWindowBrowserSafari::CWindowBrowserSafari(const PageContext& context)
    : CBrowserPage(context, {IDD_PAGE_SAFARI, "safari", false}) {}

CWindowBrowserOpera::CWindowBrowserOpera(const PageContext& context)
    : CBrowserPage(context, {IDD_PAGE_OPERA, "opera", false}) {}

CWindowBrowserMozilla::CWindowBrowserMozilla(const PageContext& context)
    : CBrowserPage(context, {IDD_PAGE_MOZILLA, "mozilla", false}) {}

CWindowBrowserNetscape::CWindowBrowserNetscape(const PageContext& context)
    : CBrowserPage(context, {IDD_PAGE_NETSCAPE, "netscape", false}) {}

CChromiumBrowserPage::CChromiumBrowserPage(const PageContext& context, const ChromiumBrowser& browser)
    : CBrowserPage(context, {browser.dialogId, browser.scope, false}) {}
