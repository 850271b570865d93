/*
 * Shows the Preview window. On open it records its controls' anchors, restores the last placement
 * and starts a PreviewCollector, which fills preview_ on a worker thread and posts
 * kMsgPreviewCollected. While the worker runs, a 200 ms timer shows the progress counters.
 * OnCollected joins the worker, then either closes the window after a cancel or shows the report.
 * Tree rows for an option are built on its first expansion. Copy and Save use the full report
 * text, and one button toggles between the preview and the last clean.
 */
#include "pages/PreviewWindow.h"

#include "engine/run/TaskTable.h"
#include "framework/File.h"
#include "framework/Thread.h"
#include "framework/Utf8.h"

#include <commdlg.h>

#include <cstring>

namespace {

const UINT_PTR kProgressTimer = 1;
const UINT kProgressEveryMs = 200;
// Rows under one option in the window; Copy and Save always give them all.
const std::size_t kMaxRowsShown = 5000;

// The window's place, size and state as the user left it, for the next Preview of this session.
bool placementKnown = false;
// Kept for the whole process, so the next Preview window reopens where this one was closed.
WINDOWPLACEMENT lastPlacement = {};

} // namespace

// Holds references into the window's members, so the window joins the thread in OnCollected before
// those members go away.
class PreviewCollector : public Thread {
  public:
    PreviewCollector(OptionSet& options, const GateValues& values, PreviewProgress& progress,
                     EffectReport& report, HWND window)
        : options_(options), values_(values), progress_(progress), report_(report), window_(window) {}

  protected:
    // Posts whether collection finished or stopped early on cancel; the window checks
    // progress_.cancel to tell which.
    void Run() override {
        runPreview(options_, values_, progress_, report_);
        ::PostMessageW(window_, kMsgPreviewCollected, 0, 0);
    }

  private:
    OptionSet& options_;
    const GateValues& values_;
    PreviewProgress& progress_;
    EffectReport& report_;
    HWND window_;
};

CPreviewWindow::CPreviewWindow(OptionSet& options, const GateValues& values, const EffectReport& lastClean,
                               const OptionNaming& naming)
    : Dialog(IDD_PREVIEW), options_(options), values_(values), lastClean_(lastClean), naming_(naming) {}

CPreviewWindow::~CPreviewWindow() = default;

bool CPreviewWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_INITDIALOG) {
        OnOpen();
        result = TRUE;
        return true;
    }
    return dispatchMessageMap(*this, message, wParam, lParam, result);
}

// Called before the saved placement is restored, so both sizes and every control rectangle are
// those the template gives.
void CPreviewWindow::TakeAnchors() {
    const RECT window = WindowRect();
    smallest_ = {window.right - window.left, window.bottom - window.top};
    const RECT client = ClientRect();
    templateClient_ = {client.right, client.bottom};
    // Fields run id, right, widens, down, taller. For example, if the window grows by 100x50, the
    // tree gains 100 in width and 50 in height, Copy moves down 50, and Cancel moves 100 right and
    // 50 down.
    anchors_ = {
        {IDC_PREVIEW_STATUS, false, true, false, false, {}},
        {IDC_PREVIEW_TREE, false, true, false, true, {}},
        {IDC_PREVIEW_TOTAL, false, true, true, false, {}},
        {IDC_PREVIEW_COPY, false, false, true, false, {}},
        {IDC_PREVIEW_SAVE, false, false, true, false, {}},
        {IDC_PREVIEW_LAST_CLEAN, false, false, true, false, {}},
        {IDCANCEL, true, false, true, false, {}},
    };
    for (Anchor& anchor : anchors_) {
        ::GetWindowRect(GetItem(anchor.id), &anchor.at);
        ::MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&anchor.at), 2);
    }
}

void CPreviewWindow::Layout() {
    // WM_SIZE can arrive before TakeAnchors has run; nothing is moved until then.
    if (anchors_.empty()) return;
    const RECT client = ClientRect();
    const int dx = static_cast<int>(client.right - templateClient_.cx);
    const int dy = static_cast<int>(client.bottom - templateClient_.cy);
    for (const Anchor& anchor : anchors_) {
        const RECT& at = anchor.at;
        ::MoveWindow(GetItem(anchor.id), at.left + (anchor.right ? dx : 0), at.top + (anchor.down ? dy : 0),
                     at.right - at.left + (anchor.widens ? dx : 0),
                     at.bottom - at.top + (anchor.taller ? dy : 0), TRUE);
    }
    ::InvalidateRect(handle(), nullptr, TRUE);
}

LRESULT CPreviewWindow::OnSize(WPARAM type, LPARAM) {
    // Skipped when minimized, because the 0x0 client would give negative offsets.
    if (type != SIZE_MINIMIZED) Layout();
    return 0;
}

LRESULT CPreviewWindow::OnGetMinMaxInfo(WPARAM, LPARAM lParam) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    // No limit is set before the anchors are taken, while smallest_ is still zero.
    if (smallest_.cx > 0) info->ptMinTrackSize = {smallest_.cx, smallest_.cy};
    return 0;
}

LRESULT CPreviewWindow::OnDestroy(WPARAM, LPARAM) {
    lastPlacement.length = sizeof lastPlacement;
    // If the placement cannot be read, the next window opens at the template position.
    placementKnown = ::GetWindowPlacement(handle(), &lastPlacement) != FALSE;
    return 0;
}

void CPreviewWindow::OnOpen() {
    TakeAnchors();
    if (placementKnown) {
        WINDOWPLACEMENT placement = lastPlacement;
        // Only the maximized state is kept; any other saved state opens as a normal window.
        if (placement.showCmd != SW_SHOWMAXIMIZED) placement.showCmd = SW_SHOWNORMAL;
        ::SetWindowPlacement(handle(), &placement);
    }
    // Kept disabled until a report exists.
    for (int id : {IDC_PREVIEW_COPY, IDC_PREVIEW_SAVE, IDC_PREVIEW_LAST_CLEAN})
        Window(GetItem(id)).Enable(false);
    SetItemText(IDC_PREVIEW_STATUS, "Collecting what a clean of the selected items would remove...");
    collector_.reset(new PreviewCollector(options_, values_, progress_, preview_, handle()));
    // If the thread cannot start, the completion message is posted directly, so the window takes
    // the usual path and shows the empty report.
    if (!collector_->Start(THREAD_PRIORITY_BELOW_NORMAL)) {
        collector_.reset();
        Post(kMsgPreviewCollected);
        return;
    }
    collector_->Resume();
    ::SetTimer(handle(), kProgressTimer, kProgressEveryMs, nullptr);
}

LRESULT CPreviewWindow::OnTimer(WPARAM id, LPARAM) {
    if (id != kProgressTimer || !collector_) return 0;
    const int step = progress_.step.load();
    std::string text = "Collecting what a clean of the selected items would remove... " +
                       std::to_string(progress_.items.load()) + " items so far";
    // A step outside 0 to Count-1 shows only the item count.
    if (step >= 0 && step < static_cast<int>(CleanStep::Count))
        text += std::string(" (") + cleanStepName(static_cast<CleanStep>(step)) + ")";
    SetItemText(IDC_PREVIEW_STATUS, text);
    return 0;
}

LRESULT CPreviewWindow::OnCollected(WPARAM, LPARAM) {
    ::KillTimer(handle(), kProgressTimer);
    // Joined before anything reads preview_ or progress_, so the worker no longer writes to them.
    if (collector_) collector_->Join();
    collector_.reset();
    if (progress_.cancel) {
        End(IDCANCEL);
        return 0;
    }
    SetItemText(IDCANCEL, "Close");
    for (int id : {IDC_PREVIEW_COPY, IDC_PREVIEW_SAVE})
        Window(GetItem(id)).Enable(true);
    // Enabled only when the last clean recorded at least one option.
    Window(GetItem(IDC_PREVIEW_LAST_CLEAN)).Enable(!lastClean_.options().empty());
    ShowReport(preview_, kPreviewReportHeading);
    return 0;
}

void CPreviewWindow::OnCancel() {
    // Collecting: the worker stops at its next item and the window closes when it has.
    if (collector_) {
        progress_.cancel = true;
        Window(GetItem(IDCANCEL)).Enable(false);
        SetItemText(IDC_PREVIEW_STATUS, "Cancelling...");
        return;
    }
    End(IDCANCEL);
}

void CPreviewWindow::ShowReport(const EffectReport& report, const std::string& heading) {
    // Each root row stores its option index in lParam and claims one child, so it gets an expand
    // button before any child exists.
    shown_ = &report;
    heading_ = heading;
    SetItemText(IDC_PREVIEW_STATUS, heading);
    const HWND tree = GetItem(IDC_PREVIEW_TREE);
    ::SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
    TreeView_DeleteAllItems(tree);
    const std::vector<OptionEffects>& options = report.options();
    for (const ReportRow& row : reportRows(report, naming_)) {
        const std::size_t i = row.option;
        const std::wstring text = widen(row.name + ": " + describeTotals(options[i].totals));
        TVINSERTSTRUCTW insert = {};
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
        insert.item.pszText = const_cast<wchar_t*>(text.c_str());
        insert.item.lParam = static_cast<LPARAM>(i);
        insert.item.cChildren = 1;
        ::SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert));
    }
    ::SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(tree, nullptr, TRUE);
    SetItemText(IDC_PREVIEW_TOTAL, "Total: " + describeTotals(report.total()));
}

// An option's rows are made when it is first opened: a large cache would otherwise fill the tree
// with rows nobody looks at.
LRESULT CPreviewWindow::OnItemExpanding(NMHDR* header) {
    const NMTREEVIEWW* view = reinterpret_cast<const NMTREEVIEWW*>(header);
    if (!shown_ || !(view->action & TVE_EXPAND)) return FALSE;
    const HWND tree = header->hwndFrom;
    const HTREEITEM parent = view->itemNew.hItem;
    // Children already exist after the first expansion, so expanding again adds nothing.
    if (TreeView_GetChild(tree, parent)) return FALSE;
    const std::size_t index = static_cast<std::size_t>(view->itemNew.lParam);
    // Ignores an index outside the shown report.
    if (index >= shown_->options().size()) return FALSE;
    const std::vector<EffectItem>& items = shown_->options()[index].items;
    ::SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
    auto addRow = [&](const std::string& utf8) {
        const std::wstring text = widen(utf8);
        TVINSERTSTRUCTW insert = {};
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = const_cast<wchar_t*>(text.c_str());
        ::SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert));
    };
    // For example, 5200 items give 5000 rows plus "... and 200 more".
    for (std::size_t i = 0; i < items.size() && i < kMaxRowsShown; ++i)
        addRow(describeItem(items[i]));
    if (items.size() > kMaxRowsShown)
        addRow("... and " + std::to_string(items.size() - kMaxRowsShown) +
               " more: Copy or Save lists them all");
    ::SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
    // FALSE lets the expansion go ahead.
    return FALSE;
}

std::string CPreviewWindow::ReportText() const {
    // Empty until a report has been shown.
    return shown_ ? reportText(*shown_, heading_, naming_) : std::string();
}

void CPreviewWindow::OnCopy() {
    const std::wstring text = widen(ReportText());
    if (!::OpenClipboard(handle())) return;
    ::EmptyClipboard();
    // Includes the terminating null: 10 characters take 22 bytes.
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* target = ::GlobalLock(memory)) {
            std::memcpy(target, text.c_str(), bytes);
            ::GlobalUnlock(memory);
            // The clipboard owns the memory once SetClipboardData succeeds; it is freed here only
            // on failure.
            if (!::SetClipboardData(CF_UNICODETEXT, memory)) ::GlobalFree(memory);
        } else {
            ::GlobalFree(memory);
        }
    }
    ::CloseClipboard();
}

void CPreviewWindow::OnSave() {
    wchar_t path[MAX_PATH] = L"preview.txt";
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400W; // the size every system knows
    dialog.hwndOwner = handle();
    dialog.lpstrFilter = L"Text files (*.txt)\0*.txt\0All files\0*.*\0";
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrDefExt = L"txt";
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // Cancelling the dialog saves nothing.
    if (!::GetSaveFileNameW(&dialog)) return;
    // UTF-8 with its mark, so that every editor shows the paths as they are.
    const std::string text = "\xEF\xBB\xBF" + ReportText();
    File file;
    // A failure to create or write the file only beeps.
    if (!file.create(narrow(path)) || !file.write(text.data(), static_cast<DWORD>(text.size())))
        ::MessageBeep(MB_ICONWARNING);
}

void CPreviewWindow::OnLastClean() {
    // The button always names the view it will switch to.
    if (shown_ == &lastClean_) {
        SetItemText(IDC_PREVIEW_LAST_CLEAN, "Last clean");
        ShowReport(preview_, kPreviewReportHeading);
    } else {
        SetItemText(IDC_PREVIEW_LAST_CLEAN, "Preview");
        ShowReport(lastClean_, kLastCleanReportHeading);
    }
}
