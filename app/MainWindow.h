// The program's only top-level window: toolbar, navigation tree, splitter bar and page host, the
// tray icon with its owner-drawn menu, and the target of every command.
#pragma once

#include "app/CleanLock.h"
#include "app/MainWindowIds.h"
#include "app/NavigationTree.h"
#include "app/SplitterBar.h"
#include "engine/process/ProcessGuard.h"
#include "framework/ScreenDpi.h"
#include "pages/OptionPage.h"
#include "pages/ProgressWindow.h"

#include <commctrl.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Cleaner;
class CWindowApplicationHistory;
class CWindowProxySettings;
class CWindowSecurityHistory;
class CWindowWindowsHistory;
struct OptionSet;

const UINT kMsgTrayIcon = 10001;
const UINT kMsgPageSwitch = 10035;

struct CMenuItemData {
    bool title = false;
    std::string text;
    bool hasImage = false;
    int image = 0;
    bool separator = false;
};

class CMainWindow : public Window {
  public:
    CMainWindow(OptionSet& options, Cleaner& cleaner);
    ~CMainWindow() override;

    // After creation: loads the settings, builds the content, shows or hides the window.
    void Initialise();
    // Tab and arrow keys inside the page on view and the progress window.
    bool PreTranslateMessage(MSG& message);

  protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  private:
    enum class Confirm { no, yes, exit };
    enum class CleanStart { refused, direct, threaded, alreadyRunning };

    // MainWindow.cpp: layout and pages.
    void CreatePages();
    void PlaceWindow();
    void Layout();
    void SetSplitterRange();
    void KeepSplitterInRange();
    void GrowToShowPage();
    void SizePageToPanel();
    COptionPage* PageOnView() const;
    LRESULT OnSize(WPARAM, LPARAM);
    LRESULT OnGetMinMaxInfo(WPARAM, LPARAM);
    LRESULT OnSplitterMoved(WPARAM, LPARAM);
    LRESULT OnPageSwitch(WPARAM, LPARAM);
    LRESULT OnDestroy(WPARAM, LPARAM);
    LRESULT OnToolbarCustomDraw(NMHDR*);

    // MainWindowToolbar.cpp
    void CreateToolbar();
    void CheckViewButton(int command);
    int ToolbarHeight() const;
    // A toolbar or tray row image (its 96-dpi id) as drawn for the nearest resolution at or below
    // the screen's; the caller deletes it.
    HBITMAP LoadArtwork(int image) const;
    int Scaled(int pixels) const { return scaledToDpi(pixels, dpi_); }

    // MainWindowTray.cpp
    void BuildTrayMenu();
    void AddTrayIcon();
    void RemoveTrayIconAndMenu();
    LRESULT OnTrayIcon(WPARAM, LPARAM);
    LRESULT OnMeasureItem(WPARAM, LPARAM);
    LRESULT OnDrawItem(WPARAM, LPARAM);
    int TrayMenuHeight() const;

    // MainWindowCommands.cpp
    bool CheckUnappliedChanges();
    bool AnythingSelected() const;
    CleanStart StartClean(Confirm confirm);
    void TellCleanEnd(bool evenWhenAllWent);
    LRESULT OnThreadedRunOver(WPARAM, LPARAM);
    void ClearAllNow();
    void OpenMainWindow();
    void ShowView(int toolbarCommand, int view, int pageId);
    void ExitSequence();
    LRESULT OnSysCommand(WPARAM, LPARAM);
    LRESULT OnEndSession(WPARAM, LPARAM);
    void OnClearHistory();
    void OnClearAll();
    void OnPreview();
    void OnCheckUpdate();
    void OnAbout();
    void OnHelp();
    void OnExit();
    void OnOpenMainWindow();
    void OnOptionsView();
    void OnHelpView();
    void OnQuickSelect();
    void OnSave();

    // MainWindowAutomation.cpp: where timers, hot keys and the paste hook plug in.
    void RegisterHotKeys();
    void InstallPasteHook();
    void ClearAtStartAndArmTimers();
    void StopSchedulerTimer();
    void UnregisterHotKeysAndRemoveHook();
    void OnBrowserCloseWatch();
    void OnSkypeQuitWatch();
    LRESULT OnTimer(WPARAM, LPARAM);
    LRESULT OnHotKey(WPARAM, LPARAM);
    void OnBrowserCloseTick();
    void OnSkypeQuitTick();
    void RunSteps(const std::vector<CleanStep>& steps);
    void StartAutomaticClean();

    OptionSet& options_;
    Cleaner& cleaner_;
    ProcessGuard processGuard_{options_};
    HMENU trayMenu_ = nullptr;
    HMENU trayPopup_ = nullptr;
    HICON trayIcon_ = nullptr;
    bool trayIconAdded_ = false;
    CSplitterBar splitter_;
    HWND toolbar_ = nullptr;
    HIMAGELIST toolbarImages_ = nullptr;
    const int dpi_ = screenDpi();
    SIZE pageSize_ = {460, 420};
    int currentPageId_ = 0;
    int showCounter_ = 0;
    CWindowProgressDelete progressWindow_;
    CWindowLeftPanel leftPanel_;
    CWindowRightPanel rightPanel_;
    std::vector<std::unique_ptr<COptionPage>> pages_; // in creation order
    std::vector<COptionPage*> pageList_;              // the same, for the held values
    PageGates heldValues_;
    std::map<int, COptionPage*> pageMap_;
    CWindowSecurityHistory* whatToClear_ = nullptr;
    CWindowWindowsHistory* windowsPage_ = nullptr;
    CWindowApplicationHistory* applicationsPage_ = nullptr;
    CWindowProxySettings* settings_ = nullptr;
    HMODULE pasteHook_ = nullptr;
    bool automaticStart_ = false;     // a timer's or hot key's clean is still asking or running
    CleanLock cleanLock_;             // held while a clean of this window runs
    bool tellThreadedRunEnd_ = false; // the threaded run on was started with confirmation on
    // A clean asked for after the worker of the threaded run had finished, before its end was
    // collected: it starts once it has been.
    std::optional<Confirm> cleanAfterRun_;
    std::vector<std::unique_ptr<CMenuItemData>> menuItems_;

  public:
    static constexpr MessageEntry<CMainWindow> kMessages[] = {
        {WM_SIZE, &CMainWindow::OnSize},
        {WM_GETMINMAXINFO, &CMainWindow::OnGetMinMaxInfo},
        {WM_SYSCOMMAND, &CMainWindow::OnSysCommand},
        {WM_ENDSESSION, &CMainWindow::OnEndSession},
        {WM_DESTROY, &CMainWindow::OnDestroy},
        {kMsgTrayIcon, &CMainWindow::OnTrayIcon},
        {WM_MEASUREITEM, &CMainWindow::OnMeasureItem},
        {WM_DRAWITEM, &CMainWindow::OnDrawItem},
        {kMsgSplitterMoved, &CMainWindow::OnSplitterMoved},
        {kMsgPageSwitch, &CMainWindow::OnPageSwitch},
        {WM_TIMER, &CMainWindow::OnTimer},
        {WM_HOTKEY, &CMainWindow::OnHotKey},
        {kMsgThreadedRunOver, &CMainWindow::OnThreadedRunOver},
    };
    static constexpr CommandEntry<CMainWindow> kCommands[] = {
        {IDM_CLEAR_HISTORY, 0, &CMainWindow::OnClearHistory},
        {IDM_BROWSER_CLOSE_WATCH, 0, &CMainWindow::OnBrowserCloseWatch},
        {IDM_CHECK_UPDATE, 0, &CMainWindow::OnCheckUpdate},
        {IDM_SKYPE_QUIT_WATCH, 0, &CMainWindow::OnSkypeQuitWatch},
        {IDM_ABOUT, 0, &CMainWindow::OnAbout},
        {IDM_HELP, 0, &CMainWindow::OnHelp},
        {IDM_EXIT, 0, &CMainWindow::OnExit},
        {IDM_OPEN_MAIN_WINDOW, 0, &CMainWindow::OnOpenMainWindow},
        {IDM_TOOL_OPTIONS, 0, &CMainWindow::OnOptionsView},
        {IDM_TOOL_HELP, 0, &CMainWindow::OnHelpView},
        {IDM_TOOL_CLEAR_ALL, 0, &CMainWindow::OnClearAll},
        {IDM_PREVIEW, 0, &CMainWindow::OnPreview},
        {IDM_TOOL_QUICK_SELECT, 0, &CMainWindow::OnQuickSelect},
        {IDM_TOOL_SAVE, 0, &CMainWindow::OnSave},
        {IDM_TOOL_EXIT, 0, &CMainWindow::OnExit},
        {IDM_EXIT_AFTER_CLEAN, 0, &CMainWindow::ExitSequence},
    };

  public:
    static constexpr NotifyEntry<CMainWindow> kNotifies[] = {
        {IDC_TOOLBAR, NM_CUSTOMDRAW, &CMainWindow::OnToolbarCustomDraw},
    };
};
