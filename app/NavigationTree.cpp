/*
 * Hosts the options tree on the left and the page area on the right. The left panel's tree view
 * fills its client area and is filled by BuildView from treeItems(view), with mapKey to HTREEITEM
 * kept in items_. A selection change in the tree goes to the main window as kMsgPageSwitch, and
 * the main window's answer decides whether the change goes ahead. Before each rebuild the
 * expansion of the options view is written to options_->general.treeState. The right panel passes
 * its scrolling to a ScrollArea.
 */
#include "app/NavigationTree.h"

#include "app/Application.h"
#include "app/MainWindowIds.h"
#include "framework/Utf8.h"
#include "options/OptionSet.h"
#include "pages/PageIds.h"

#include <vector>

namespace {

// Sent to the main window with the new page's id in wParam; its result is returned as the
// TVN_SELCHANGING result, so nonzero keeps the old selection.
const UINT kMsgPageSwitch = 10035;

} // namespace

// The panel keeps a pointer to options, so the OptionSet must outlive it. The tree is sized to a
// client area that is still 0 by 0 at this point; OnSize gives it its real size later.
bool CWindowLeftPanel::Create(HWND mainWindow, OptionSet& options) {
    options_ = &options;
    mainWindow_ = mainWindow;
    if (!CreateEx(0, kWindowClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, mainWindow,
                  0))
        return false;
    const RECT client = ClientRect();
    tree_ = ::CreateWindowExW(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                                  TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                              0, 0, client.right, client.bottom, handle(),
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_TREE)),
                              ::GetModuleHandleW(nullptr), nullptr);
    if (!tree_) return false;
    // view_ is still kTreeViewNone here, so the SaveTreeState at the start of BuildView leaves
    // treeState untouched on the first build.
    BuildView(kTreeViewOptions);
    return true;
}

HTREEITEM CWindowLeftPanel::ItemOf(int mapKey) const {
    const auto found = items_.find(mapKey);
    return found == items_.end() ? nullptr : found->second;
}

// False for a key that has no item in the current view.
bool CWindowLeftPanel::IsExpanded(int mapKey) const {
    HTREEITEM item = ItemOf(mapKey);
    return item && (TreeView_GetItemState(tree_, item, TVIS_EXPANDED) & TVIS_EXPANDED);
}

void CWindowLeftPanel::SaveTreeState() {
    if (view_ != kTreeViewOptions) return;
    // The whole value is rewritten from the current tree, so bits the tree no longer shows are
    // dropped.
    options_->general.treeState = 0;
    if (IsExpanded(kPageWhatToClear)) options_->general.treeState |= kTreeStateWhatToClear;
    if (IsExpanded(kPageSettings)) options_->general.treeState |= kTreeStateSettings;
}

// The order of steps matters. The old state is saved before the items go. Notifications are muted
// while the tree empties. The first page is selected through the normal notification path, and
// view_ is set last, so the next SaveTreeState reads the view that was on screen.
void CWindowLeftPanel::BuildView(int view) {
    SaveTreeState();
    rebuilding_ = true;
    TreeView_DeleteAllItems(tree_);
    items_.clear();
    const std::vector<TreeItemSpec>& specs = treeItems(view);
    std::vector<HTREEITEM> inserted(specs.size(), nullptr);
    for (size_t i = 0; i < specs.size(); ++i) {
        const TreeItemSpec& spec = specs[i];
        HTREEITEM parent = TVI_ROOT;
        // A parent is an index into specs and must point to an earlier entry. If the parent was
        // skipped or failed to insert, its slot is still nullptr, so the child and that child's
        // own children are skipped too.
        if (spec.parent >= 0) {
            parent = inserted[static_cast<size_t>(spec.parent)];
            if (!parent) continue;
        }
        const std::wstring text = widen(spec.text);
        TVINSERTSTRUCTW insert = {};
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        insert.item.pszText = const_cast<wchar_t*>(text.c_str());
        insert.item.lParam = spec.pageId;
        inserted[i] = reinterpret_cast<HTREEITEM>(
            ::SendMessageW(tree_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
        // If two specs share a mapKey, the later item replaces the earlier one in items_.
        if (inserted[i]) items_[spec.mapKey] = inserted[i];
    }
    rebuilding_ = false;
    SelectPage(firstPageOf(view));
    if (view == kTreeViewOptions) {
        // What to Clear and its browsers are always expanded; only Settings follows the saved bit.
        if (HTREEITEM item = ItemOf(kPageWhatToClear)) TreeView_Expand(tree_, item, TVE_EXPAND);
        if (HTREEITEM item = ItemOf(kPageWhatToClearBrowsers)) TreeView_Expand(tree_, item, TVE_EXPAND);
        if (HTREEITEM item = ItemOf(kPageSettings))
            if (options_->general.treeState & kTreeStateSettings) TreeView_Expand(tree_, item, TVE_EXPAND);
    }
    view_ = view;
}

// The lookup is by map key, so a page is found only when its spec's mapKey equals the page id.
bool CWindowLeftPanel::SelectPage(int pageId) {
    HTREEITEM item = ItemOf(pageId);
    if (!item) return false;
    TreeView_EnsureVisible(tree_, item);
    return TreeView_SelectItem(tree_, item) != FALSE;
}

LRESULT CWindowLeftPanel::OnSelectionChanging(NMHDR* header) {
    // Emptying the tree moves the selection too: that is no request to switch.
    if (rebuilding_) return 0;
    LPARAM pageId = 0;
    // The ANSI and wide notifications put itemNew at different offsets, so each must be read
    // through its own struct.
    if (header->code == TVN_SELCHANGINGW)
        pageId = reinterpret_cast<NMTREEVIEWW*>(header)->itemNew.lParam;
    else
        pageId = reinterpret_cast<NMTREEVIEWA*>(header)->itemNew.lParam;
    return ::SendMessageW(mainWindow_, kMsgPageSwitch, static_cast<WPARAM>(pageId), 0);
}

LRESULT CWindowLeftPanel::OnSize(WPARAM, LPARAM lParam) {
    // For WM_SIZE, LOWORD and HIWORD of lParam are the new client width and height.
    if (tree_) ::MoveWindow(tree_, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
    return 0;
}

LRESULT CWindowLeftPanel::OnSetFocus(WPARAM, LPARAM) {
    // Passes the focus on so that keyboard input reaches the tree rather than the bare panel.
    if (tree_) ::SetFocus(tree_);
    return 0;
}

bool CWindowRightPanel::Create(HWND mainWindow) {
    // WS_EX_CONTROLPARENT lets dialog keyboard navigation step into the controls of the hosted
    // page.
    if (!CreateEx(WS_EX_CONTROLPARENT, kWindowClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0,
                  0, mainWindow, 0))
        return false;
    scroll_.SetArea(handle());
    return true;
}
