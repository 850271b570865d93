// The left panel with the navigation tree, and the right panel that hosts the pages.
#pragma once

#include "app/TreeItems.h"
#include "framework/ScrollArea.h"
#include "framework/Window.h"

#include <commctrl.h>

#include <map>

struct OptionSet;

// The left panel owns the tree view and rebuilds it whenever the view changes.
class CWindowLeftPanel : public Window {
  public:
    bool Create(HWND mainWindow, OptionSet& options);
    void BuildView(int view);
    void SaveTreeState();
    // Selects the item of a page, which switches the page through the tree.
    bool SelectPage(int pageId);
    int view() const { return view_; }
    HWND tree() const { return tree_; }

  protected:
    // Routes messages through kMessages, and WM_NOTIFY through kNotifies.
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        return dispatchMessageMap(*this, message, wParam, lParam, result);
    }

  private:
    LRESULT OnSize(WPARAM, LPARAM);
    // Returning 1 reports the background as erased, so nothing is painted under the tree that
    // covers the panel.
    LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }
    LRESULT OnSetFocus(WPARAM, LPARAM);
    LRESULT OnSelectionChanging(NMHDR* header);
    HTREEITEM ItemOf(int mapKey) const;
    bool IsExpanded(int mapKey) const;

    // Not owned; it points at the OptionSet given to Create.
    OptionSet* options_ = nullptr;
    HWND mainWindow_ = nullptr;
    HWND tree_ = nullptr;
    // Maps each spec's mapKey to its tree item and is emptied and refilled by every BuildView.
    std::map<int, HTREEITEM> items_;
    int view_ = kTreeViewNone;
    // True while BuildView deletes and inserts items, so that OnSelectionChanging ignores those
    // selection moves.
    bool rebuilding_ = false;

  public:
    static constexpr MessageEntry<CWindowLeftPanel> kMessages[] = {
        {WM_SIZE, &CWindowLeftPanel::OnSize},
        {WM_ERASEBKGND, &CWindowLeftPanel::OnEraseBackground},
        {WM_SETFOCUS, &CWindowLeftPanel::OnSetFocus},
    };
    // 154 is IDC_TREE. Both character-set forms of the notification are listed because the tree
    // may send either one.
    static constexpr NotifyEntry<CWindowLeftPanel> kNotifies[] = {
        {154, TVN_SELCHANGINGA, &CWindowLeftPanel::OnSelectionChanging},
        {154, TVN_SELCHANGINGW, &CWindowLeftPanel::OnSelectionChanging},
    };
};

// Holds the page on view; a page larger than the panel scrolls.
class CWindowRightPanel : public Window {
  public:
    bool Create(HWND mainWindow);
    void ShowPage(HWND page, SIZE size) { scroll_.Show(page, size); }
    void Reveal(HWND control) { scroll_.Reveal(control); }

  protected:
    // The scroll area sees each message first; the message map runs only when the scroll area
    // leaves the message unhandled.
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        return scroll_.OnMessage(message, wParam, lParam, result) ||
               dispatchMessageMap(*this, message, wParam, lParam, result);
    }

  private:
    LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }

    ScrollArea scroll_;

  public:
    static constexpr MessageEntry<CWindowRightPanel> kMessages[] = {
        {WM_ERASEBKGND, &CWindowRightPanel::OnEraseBackground},
    };
};
