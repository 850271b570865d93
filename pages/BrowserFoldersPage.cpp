#include "pages/BrowserFoldersPage.h"

#include "cleaners/browsers/folders/BrowserFoldersFile.h"
#include "cleaners/browsers/folders/UserBrowserFolders.h"
#include "engine/guard/FolderGuardRules.h"
#include "framework/FileErrorCause.h"
#include "framework/Utf8.h"
#include "framework/boxes/MessageBoxes.h"
#include "options/OptionSet.h"

#include <shlobj.h>

#include <algorithm>

namespace {

void fillList(HWND list, const BrowserFolders& folders) {
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const BrowserFolder& folder : folders) {
        const std::wstring line =
            widen(std::string(browserFolderKindLabel(folder.kind)) + ": " + folder.path);
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    // Long paths scroll sideways rather than being cut off.
    ::SendMessageW(list, LB_SETHORIZONTALEXTENT, 2000, 0);
}

int selectedIndex(HWND list) {
    return static_cast<int>(::SendMessageW(list, LB_GETCURSEL, 0, 0));
}

bool listed(const BrowserFolders& folders, const std::string& path) {
    return std::any_of(folders.begin(), folders.end(),
                       [&](const BrowserFolder& folder) { return sameBrowserFolder(folder.path, path); });
}

} // namespace

CBrowserFoldersPage::CBrowserFoldersPage(const PageContext& context)
    : COptionPage(context, {IDD_PAGE_BROWSER_FOLDERS, IDC_BROWSER_FOLDERS_APPLY, IDC_BROWSER_FOLDERS_RESET}) {
}

bool CBrowserFoldersPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    return dispatchMessageMap(*this, message, wParam, lParam, result) ||
           COptionPage::OnMessage(message, wParam, lParam, result);
}

void CBrowserFoldersPage::OnOpen() {
    Reset();
}

void CBrowserFoldersPage::ShowLists() const {
    fillList(GetItem(IDC_BROWSER_FOLDERS_LIST), folders_);
    fillList(GetItem(IDC_BROWSER_FOLDERS_FOUND), found_);
    EnableButtons();
}

void CBrowserFoldersPage::EnableButtons() const {
    Window(GetItem(IDC_BROWSER_FOLDERS_REMOVE)).Enable(selectedIndex(GetItem(IDC_BROWSER_FOLDERS_LIST)) >= 0);
    Window(GetItem(IDC_BROWSER_FOLDERS_ADD_FOUND))
        .Enable(selectedIndex(GetItem(IDC_BROWSER_FOLDERS_FOUND)) >= 0);
}

void CBrowserFoldersPage::Reset() {
    const BrowserFoldersFile list = readBrowserFolders(options_.programFolder);
    folders_ = list.folders;
    found_ = portableBrowserFolders(options_.programFolder, folders_);
    std::string status;
    if (!list.problem.empty())
        status = "browser-folders.txt is " + list.problem +
                 ": none of its folders is cleaned. Apply writes the list above in its place.";
    SetItemText(IDC_BROWSER_FOLDERS_STATUS, status);
    ShowLists();
    SetApplied();
}

void CBrowserFoldersPage::Apply() {
    DWORD error = ERROR_SUCCESS;
    if (!writeBrowserFolders(options_.programFolder, folders_, error)) {
        ShowMessage(handle(), "Error", "", fileOpenErrorText(error), IDI_MESSAGE);
        return;
    }
    Reset();
}

void CBrowserFoldersPage::AddFolder(const std::string& folder) {
    BrowserFolderKind kind = BrowserFolderKind::firefox;
    const std::string refusal = browserFolderRefusal(folder, options_.programFolder, kind);
    if (!refusal.empty()) {
        ShowMessage(handle(), "Error", "",
                    "This folder cannot be cleaned: " + refusal + ".\n" + printablePath(folder), IDI_MESSAGE);
        return;
    }
    if (listed(folders_, folder)) {
        ShowMessage(handle(), "Error", "", "This folder is in the list already.\n" + folder, IDI_MESSAGE);
        return;
    }
    folders_.push_back({kind, folder});
    found_.erase(
        std::remove_if(found_.begin(), found_.end(),
                       [&](const BrowserFolder& offer) { return sameBrowserFolder(offer.path, folder); }),
        found_.end());
    SetItemText(IDC_BROWSER_FOLDERS_PATH, "");
    ShowLists();
    MarkDirty();
}

void CBrowserFoldersPage::OnAdd() {
    const std::string folder = GetItemText(IDC_BROWSER_FOLDERS_PATH);
    if (!folder.empty()) AddFolder(folder);
}

void CBrowserFoldersPage::OnBrowse() {
    BROWSEINFOW browse = {};
    wchar_t name[MAX_PATH] = {};
    browse.hwndOwner = handle();
    browse.pszDisplayName = name;
    browse.lpszTitle = L"Choose a Firefox profile, a Chromium user data folder or a Chromium profile:";
    browse.ulFlags = BIF_RETURNONLYFSDIRS;
    LPITEMIDLIST chosen = ::SHBrowseForFolderW(&browse);
    if (!chosen) return;
    wchar_t path[MAX_PATH] = {};
    const bool named = ::SHGetPathFromIDListW(chosen, path) != FALSE;
    ::CoTaskMemFree(chosen);
    if (named) {
        SetItemText(IDC_BROWSER_FOLDERS_PATH, narrow(path));
        AddFolder(narrow(path));
    }
}

void CBrowserFoldersPage::OnRemove() {
    const int index = selectedIndex(GetItem(IDC_BROWSER_FOLDERS_LIST));
    if (index < 0 || index >= static_cast<int>(folders_.size())) return;
    folders_.erase(folders_.begin() + index);
    found_ = portableBrowserFolders(options_.programFolder, folders_);
    ShowLists();
    MarkDirty();
}

void CBrowserFoldersPage::OnAddFound() {
    const int index = selectedIndex(GetItem(IDC_BROWSER_FOLDERS_FOUND));
    if (index < 0 || index >= static_cast<int>(found_.size())) return;
    AddFolder(found_[static_cast<std::size_t>(index)].path);
}

void CBrowserFoldersPage::OnSelectionChange() {
    EnableButtons();
}
