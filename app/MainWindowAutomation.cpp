// Where the automation plugs into the main window: hot keys, the paste hook, the timers and the
// watches. None of it is part of the program yet; the start-up and exit sequences already call
// these at their places.
#include "app/MainWindow.h"

void CMainWindow::RegisterHotKeys() {}
void CMainWindow::InstallPasteHook() {}
void CMainWindow::ClearAtStartAndArmTimers() {}
void CMainWindow::StopSchedulerTimer() {}
void CMainWindow::UnregisterHotKeysAndRemoveHook() {}
void CMainWindow::OnBrowserCloseWatch() {}
void CMainWindow::OnSkypeQuitWatch() {}
