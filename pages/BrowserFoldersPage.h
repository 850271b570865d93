// The page "Browser folders": the list of browser profiles the user adds to the clean
// (cleaners/browsers/folders/BrowserFolderList.h), with the portable browsers found on the
// program's drive offered for adding. Apply writes browser-folders.txt; Reset reads it again.
#pragma once

#include "cleaners/browsers/folders/BrowserFolderList.h"
#include "pages/BrowserFoldersPageIds.h"
#include "pages/OptionPage.h"

class CBrowserFoldersPage : public COptionPage {
  public:
    explicit CBrowserFoldersPage(const PageContext& context);

    void Apply() override;
    void Reset() override;

  protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnOpen() override;

  private:
    void ShowLists() const;
    void EnableButtons() const;
    // Adds the folder after the guard and the kind's recognition allow it; says why not otherwise.
    void AddFolder(const std::string& folder);
    void OnAdd();
    void OnBrowse();
    void OnRemove();
    void OnAddFound();
    void OnSelectionChange();

    BrowserFolders folders_;
    BrowserFolders found_;

  public:
    static constexpr CommandEntry<CBrowserFoldersPage> kCommands[] = {
        {IDC_BROWSER_FOLDERS_ADD, BN_CLICKED, &CBrowserFoldersPage::OnAdd},
        {IDC_BROWSER_FOLDERS_BROWSE, BN_CLICKED, &CBrowserFoldersPage::OnBrowse},
        {IDC_BROWSER_FOLDERS_REMOVE, BN_CLICKED, &CBrowserFoldersPage::OnRemove},
        {IDC_BROWSER_FOLDERS_ADD_FOUND, BN_CLICKED, &CBrowserFoldersPage::OnAddFound},
        {IDC_BROWSER_FOLDERS_FOUND, LBN_DBLCLK, &CBrowserFoldersPage::OnAddFound},
        {IDC_BROWSER_FOLDERS_LIST, LBN_SELCHANGE, &CBrowserFoldersPage::OnSelectionChange},
        {IDC_BROWSER_FOLDERS_FOUND, LBN_SELCHANGE, &CBrowserFoldersPage::OnSelectionChange},
    };
};
