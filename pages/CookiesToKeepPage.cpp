#include "pages/CookiesToKeepPage.h"

#include "cleaners/browsers/CookieFileFilter.h"
#include "engine/effects/EffectReport.h"
#include "framework/Thread.h"
#include "framework/Utf8.h"
#include "framework/boxes/MessageBoxes.h"
#include "options/CookieKeepFile.h"
#include "options/OptionSet.h"

#include <algorithm>
#include <optional>

namespace {

const char kScanningText[] = "Looking for cookies...";

std::string foundText(std::size_t hosts) {
    if (hosts == 0) return "No cookies or site data found.";
    return std::to_string(hosts) + (hosts == 1 ? " site has" : " sites have") + " cookies or site data.";
}

} // namespace

class CookieHostScanner : public Thread {
  public:
    CookieHostScanner(OptionSet& options, const std::atomic<bool>& cancel, HWND page)
        : options_(options), cancel_(cancel), page_(page) {}
    std::vector<CookieHostFound> found;

  protected:
    void Run() override {
        found = scanCookieHosts(options_, &cancel_);
        ::PostMessageW(page_, kMsgCookieHostsFound, 0, 0);
    }

  private:
    OptionSet& options_;
    const std::atomic<bool>& cancel_;
    HWND page_;
};

CCookiesToKeepPage::CCookiesToKeepPage(const PageContext& context, const OptionNaming& naming)
    : COptionPage(context, {IDD_PAGE_COOKIES_TO_KEEP, IDC_COOKIES_APPLY, IDC_COOKIES_RESET}),
      naming_(naming) {}

CCookiesToKeepPage::~CCookiesToKeepPage() {
    cancelScan_ = true;
    scanner_.reset();
}

bool CCookiesToKeepPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    return dispatchMessageMap(*this, message, wParam, lParam, result) ||
           COptionPage::OnMessage(message, wParam, lParam, result);
}

void CCookiesToKeepPage::OnOpen() {
    const HWND found = GetItem(IDC_COOKIES_FOUND);
    ListView_SetExtendedListViewStyle(found, LVS_EX_FULLROWSELECT);
    // Widths in dialog units, so that the columns follow the page's font and DPI.
    const struct {
        const wchar_t* title;
        int width;
    } columns[] = {{L"Site", 58}, {L"Found in", 46}, {L"Kept", 26}};
    for (int i = 0; i < 3; ++i) {
        RECT width = {0, 0, columns[i].width, 0};
        ::MapDialogRect(handle(), &width);
        LVCOLUMNW column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<wchar_t*>(columns[i].title);
        column.cx = width.right;
        ::SendMessageW(found, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    SendItemMessage(IDC_COOKIES_HOST, EM_LIMITTEXT, 2048);
    Reset();
}

void CCookiesToKeepPage::Reset() {
    const CookieKeepRead read = readCookieKeepFile(options_.programFolder);
    list_ = read.list;
    fileProblem_ = read.usable() ? std::string() : read.why;
    ShowList();
    ShowNote();
    SetApplied();
}

void CCookiesToKeepPage::Apply() {
    std::string why;
    if (!writeCookieKeepFile(options_.programFolder, list_, why)) {
        ShowMessage(handle(), "Error", "", why, IDI_MESSAGE);
        return;
    }
    fileProblem_.clear();
    ShowNote();
    SetApplied();
}

LRESULT CCookiesToKeepPage::OnShowWindow(WPARAM shown, LPARAM) {
    if (shown && !scanner_) StartScan();
    return 0;
}

void CCookiesToKeepPage::StartScan() {
    cancelScan_ = false;
    SetItemText(IDC_COOKIES_SCAN_STATUS, kScanningText);
    scanner_ = std::make_unique<CookieHostScanner>(options_, cancelScan_, handle());
    if (!scanner_->Start(THREAD_PRIORITY_BELOW_NORMAL)) {
        scanner_.reset();
        SetItemText(IDC_COOKIES_SCAN_STATUS, foundText(found_.size()));
        return;
    }
    scanner_->Resume();
}

LRESULT CCookiesToKeepPage::OnHostsFound(WPARAM, LPARAM) {
    if (!scanner_) return 0;
    scanner_->Join();
    found_ = std::move(scanner_->found);
    scanner_.reset();
    ShowFound();
    SetItemText(IDC_COOKIES_SCAN_STATUS, foundText(found_.size()));
    return 0;
}

void CCookiesToKeepPage::ShowFound() {
    // A list of thousands fills at once: the list view asks for the rows it shows.
    ListView_SetItemCountEx(GetItem(IDC_COOKIES_FOUND), static_cast<int>(found_.size()), LVSICF_NOSCROLL);
    ::InvalidateRect(GetItem(IDC_COOKIES_FOUND), nullptr, FALSE);
}

std::string CCookiesToKeepPage::BrowsersOf(const CookieHostFound& host) const {
    std::string text;
    for (const std::string& option : host.options) {
        std::string name = naming_.name(option);
        const std::size_t colon = name.find(": ");
        if (colon != std::string::npos) name.erase(colon);
        if (text.find(name) != std::string::npos) continue;
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

LRESULT CCookiesToKeepPage::OnGetDisplayInfo(NMHDR* header) {
    auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
    if (!(info->item.mask & LVIF_TEXT) || info->item.iItem < 0 ||
        static_cast<std::size_t>(info->item.iItem) >= found_.size())
        return 0;
    const CookieHostFound& host = found_[static_cast<std::size_t>(info->item.iItem)];
    switch (info->item.iSubItem) {
    case 0:
        displayText_ = widen(host.host);
        break;
    case 1:
        displayText_ = widen(BrowsersOf(host));
        break;
    default:
        displayText_ = list_.keeps(host.host) ? L"kept" : L"";
        break;
    }
    lstrcpynW(info->item.pszText, displayText_.c_str(), info->item.cchTextMax);
    return 0;
}

// Enter presses the default button: Add while the host box has the focus, Keep while the found
// list has it; elsewhere the page's Enter does nothing, as on every page.
void CCookiesToKeepPage::OnHostFocus() {
    Send(DM_SETDEFID, IDC_COOKIES_ADD);
}

LRESULT CCookiesToKeepPage::OnFoundFocus(NMHDR*) {
    Send(DM_SETDEFID, IDC_COOKIES_KEEP);
    return 0;
}

void CCookiesToKeepPage::OnFocusLeft() {
    Send(DM_SETDEFID, IDOK);
}

LRESULT CCookiesToKeepPage::OnFoundFocusLeft(NMHDR*) {
    OnFocusLeft();
    return 0;
}

LRESULT CCookiesToKeepPage::OnFoundActivated(NMHDR*) {
    OnKeep();
    return 0;
}

void CCookiesToKeepPage::OnKeep() {
    const HWND found = GetItem(IDC_COOKIES_FOUND);
    bool changed = false;
    std::string refused;
    for (int at = ListView_GetNextItem(found, -1, LVNI_SELECTED); at >= 0;
         at = ListView_GetNextItem(found, at, LVNI_SELECTED)) {
        if (static_cast<std::size_t>(at) >= found_.size()) break;
        const std::string& host = found_[static_cast<std::size_t>(at)].host;
        // A store may hold a host that is no host name (an address with a port, an underscore):
        // the list keeps host names only.
        if (!isHostName(host)) {
            refused += (refused.empty() ? "" : ", ") + host;
            continue;
        }
        changed = list_.add(host) || changed;
    }
    if (!refused.empty())
        ShowMessage(handle(), "Cookies to keep", "",
                    "These are not host names and cannot be kept: " + refused, IDI_MESSAGE);
    if (!changed) return;
    ShowList();
    MarkDirty();
}

void CCookiesToKeepPage::OnRemove() {
    const HWND kept = GetItem(IDC_COOKIES_KEPT);
    const LRESULT count = ::SendMessageW(kept, LB_GETSELCOUNT, 0, 0);
    if (count <= 0) return;
    std::vector<int> selected(static_cast<std::size_t>(count));
    ::SendMessageW(kept, LB_GETSELITEMS, static_cast<WPARAM>(count),
                   reinterpret_cast<LPARAM>(selected.data()));
    for (int at : selected) {
        std::wstring text(
            static_cast<std::size_t>(std::max<LRESULT>(0, ::SendMessageW(kept, LB_GETTEXTLEN, at, 0))),
            L'\0');
        ::SendMessageW(kept, LB_GETTEXT, at, reinterpret_cast<LPARAM>(&text[0]));
        const std::string host = narrow(text.c_str());
        list_.hosts.erase(std::remove(list_.hosts.begin(), list_.hosts.end(), host), list_.hosts.end());
    }
    ShowList();
    MarkDirty();
}

void CCookiesToKeepPage::OnAdd() {
    std::string why;
    const std::optional<std::string> host = keepHostFromInput(GetItemText(IDC_COOKIES_HOST), why);
    if (!host) {
        ShowMessage(handle(), "Cookies to keep", "", why, IDI_MESSAGE);
        FocusItem(IDC_COOKIES_HOST);
        return;
    }
    SetItemText(IDC_COOKIES_HOST, "");
    if (list_.add(*host)) {
        ShowList();
        MarkDirty();
    }
    const LRESULT at = SendItemMessage(IDC_COOKIES_KEPT, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(widen(*host).c_str()));
    SendItemMessage(IDC_COOKIES_KEPT, LB_SETSEL, FALSE, -1);
    if (at != LB_ERR) SendItemMessage(IDC_COOKIES_KEPT, LB_SETSEL, TRUE, at);
}

void CCookiesToKeepPage::ShowList() {
    const HWND kept = GetItem(IDC_COOKIES_KEPT);
    ::SendMessageW(kept, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(kept, LB_RESETCONTENT, 0, 0);
    for (const std::string& host : list_.hosts)
        ::SendMessageW(kept, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(host).c_str()));
    ::SendMessageW(kept, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(kept, nullptr, TRUE);
    // The found list's "Kept" column follows the list.
    ::InvalidateRect(GetItem(IDC_COOKIES_FOUND), nullptr, FALSE);
}

void CCookiesToKeepPage::ShowNote() {
    const std::string note =
        fileProblem_.empty()
            ? "A kept site keeps its cookies and site data, and so does every site below it."
            : fileProblem_ + " Until the list is applied again, cookies options remove nothing.";
    SetItemText(IDC_COOKIES_NOTE, note + "\n" + browsersKeepingWholeFiles());
}
