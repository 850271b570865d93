// "Cookies to keep": on the left every host with cookies or site data in a browser the program
// cleans, found on a worker thread when the page is shown; on the right the keep list, kept in
// cookies-to-keep.txt beside the program. Hosts move either way, are typed or pasted and added,
// and removed; Apply writes the file, Reset reads it again.
#pragma once

#include "engine/preview/CookieHostScan.h"
#include "options/CookieKeepList.h"
#include "pages/CookiesToKeepPageIds.h"
#include "pages/OptionPage.h"

#include <commctrl.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class CookieHostScanner;
class OptionNaming;

// Posted by the scan to the page when it has finished.
const UINT kMsgCookieHostsFound = WM_APP + 19;

class CCookiesToKeepPage : public COptionPage {
  public:
    // `naming` names the browsers that hold a host; it must outlive the page.
    CCookiesToKeepPage(const PageContext& context, const OptionNaming& naming);
    ~CCookiesToKeepPage() override;

    void Apply() override;
    void Reset() override;

  protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnOpen() override;

  private:
    LRESULT OnShowWindow(WPARAM shown, LPARAM);
    LRESULT OnHostsFound(WPARAM, LPARAM);
    LRESULT OnGetDisplayInfo(NMHDR* header);
    LRESULT OnFoundActivated(NMHDR* header);
    void OnHostFocus();
    LRESULT OnFoundFocus(NMHDR* header);
    void OnFocusLeft();
    LRESULT OnFoundFocusLeft(NMHDR* header);
    void OnKeep();
    void OnAdd();
    void OnRemove();
    void StartScan();
    void ShowList();
    void ShowFound();
    void ShowNote();
    std::string BrowsersOf(const CookieHostFound& host) const;

    const OptionNaming& naming_;
    CookieKeepList list_;
    std::string fileProblem_; // why the file on disk cannot be used; empty when it can
    std::vector<CookieHostFound> found_;
    std::unique_ptr<CookieHostScanner> scanner_;
    std::atomic<bool> cancelScan_{false};
    std::wstring displayText_; // the text a list view cell was last given

  public:
    static constexpr MessageEntry<CCookiesToKeepPage> kMessages[] = {
        {WM_SHOWWINDOW, &CCookiesToKeepPage::OnShowWindow},
        {kMsgCookieHostsFound, &CCookiesToKeepPage::OnHostsFound},
    };
    static constexpr CommandEntry<CCookiesToKeepPage> kCommands[] = {
        {IDC_COOKIES_KEEP, BN_CLICKED, &CCookiesToKeepPage::OnKeep},
        {IDC_COOKIES_UNKEEP, BN_CLICKED, &CCookiesToKeepPage::OnRemove},
        {IDC_COOKIES_ADD, BN_CLICKED, &CCookiesToKeepPage::OnAdd},
        {IDC_COOKIES_REMOVE, BN_CLICKED, &CCookiesToKeepPage::OnRemove},
        {IDC_COOKIES_HOST, EN_SETFOCUS, &CCookiesToKeepPage::OnHostFocus},
        {IDC_COOKIES_HOST, EN_KILLFOCUS, &CCookiesToKeepPage::OnFocusLeft},
    };
    static constexpr NotifyEntry<CCookiesToKeepPage> kNotifies[] = {
        {IDC_COOKIES_FOUND, LVN_GETDISPINFOW, &CCookiesToKeepPage::OnGetDisplayInfo},
        {IDC_COOKIES_FOUND, NM_DBLCLK, &CCookiesToKeepPage::OnFoundActivated},
        {IDC_COOKIES_FOUND, NM_SETFOCUS, &CCookiesToKeepPage::OnFoundFocus},
        {IDC_COOKIES_FOUND, NM_KILLFOCUS, &CCookiesToKeepPage::OnFoundFocusLeft},
    };
};
