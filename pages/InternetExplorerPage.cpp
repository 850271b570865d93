#include "pages/InternetExplorerPage.h"

#include "options/OptionSet.h"
#include "pages/InternetExplorerPageIds.h"

#include <commctrl.h>

#include <climits>
#include <cstdlib>

namespace {

const char* const kStartupOptions[] = {"ie.historyIndexDatAtStartup", "ie.cacheIndexDatAtStartup",
                                       "ie.cookiesIndexDatAtStartup"};
const int kStartupControls[] = {IDC_IE_STARTUP_GROUP, IDC_IE_HISTORY_AT_STARTUP, IDC_IE_CACHE_AT_STARTUP,
                                IDC_IE_COOKIES_AT_STARTUP};
const long kMinSize = 1;
const long kMaxSize = 100;

// A signed decimal integer at the start of the text (leading blanks allowed); false when there is none.
bool scanInteger(const std::wstring& text, long& value) {
    const wchar_t* start = text.c_str();
    wchar_t* end = nullptr;
    const long long scanned = std::wcstoll(start, &end, 10);
    if (end == start) return false;
    value = static_cast<long>(scanned < LONG_MIN ? LONG_MIN : scanned > LONG_MAX ? LONG_MAX : scanned);
    return true;
}

} // namespace

CWindowBrowserIE::CWindowBrowserIE(const PageContext& context)
    : CBrowserPage(context, {IDD_PAGE_IE, "ie", true}) {}

bool CWindowBrowserIE::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    return dispatchMessageMap(*this, message, wParam, lParam, result) ||
           CBrowserPage::OnMessage(message, wParam, lParam, result);
}

// Deleting index.dat files at Windows startup is never offered: the boxes stay hidden and off.
void CWindowBrowserIE::TurnStartupBoxesOff() {
    for (const char* name : kStartupOptions)
        setValue(name, false);
}

void CWindowBrowserIE::OnOpen() {
    SendItemMessage(IDC_IE_MAX_SIZE_SPIN, UDM_SETBUDDY, reinterpret_cast<WPARAM>(GetItem(IDC_IE_MAX_SIZE)));
    SendItemMessage(IDC_IE_MAX_SIZE_SPIN, UDM_SETRANGE, 0, MAKELPARAM(kMaxSize, kMinSize));
    for (int id : kStartupControls) {
        Window control(GetItem(id));
        control.Enable(false);
        control.Show(SW_HIDE);
    }
    TurnStartupBoxesOff();
    ShowValues();
    size_ = static_cast<long>(options_.ie.maxIndexDatSize);
    ShowSize();
}

void CWindowBrowserIE::Reset() {
    LoadValues();
    TurnStartupBoxesOff();
    ShowValues();
    size_ = static_cast<long>(options_.ie.maxIndexDatSize);
    ShowSize();
    SetApplied();
}

void CWindowBrowserIE::ShowSize() {
    // The up-down control writes its own (range-bound) position into the box: that text is not
    // the user's, and the box then gets the value itself.
    showingSize_ = true;
    SendItemMessage(IDC_IE_MAX_SIZE_SPIN, UDM_SETPOS, 0, MAKELPARAM(static_cast<short>(size_), 0));
    ::SetDlgItemTextW(handle(), IDC_IE_MAX_SIZE, std::to_wstring(size_).c_str());
    showingSize_ = false;
}

void CWindowBrowserIE::ReadSize() {
    wchar_t text[64] = {}; // at most 63 characters are read
    ::GetDlgItemTextW(handle(), IDC_IE_MAX_SIZE, text, 64);
    if (scanInteger(text, size_)) return;
    size_ = 0;
    ::SetDlgItemTextW(handle(), IDC_IE_MAX_SIZE, L"0");
}

void CWindowBrowserIE::OnSizeChanged() {
    if (showingSize_) return;
    ReadValues();
    ReadSize();
    // Typing the applied size back does not undo the mark: other boxes may have changed too.
    if (size_ != static_cast<long>(options_.ie.maxIndexDatSize)) MarkDirty();
}

void CWindowBrowserIE::OnSizeLeft() {
    ReadValues();
    ReadSize();
    const long typed = size_;
    if (size_ > kMaxSize) size_ = kMaxSize;
    if (size_ < kMinSize) size_ = kMinSize;
    if (size_ != typed) ShowSize();
}

void CWindowBrowserIE::WritePage() {
    ReadSize();
    // Apply can come without the box being left first (Enter, a button pressed by message).
    if (size_ > kMaxSize) size_ = kMaxSize;
    if (size_ < kMinSize) size_ = kMinSize;
    TurnStartupBoxesOff();
    CBrowserPage::WritePage();
    options_.ie.maxIndexDatSize = static_cast<std::uint32_t>(size_);
    ShowSize();
}
