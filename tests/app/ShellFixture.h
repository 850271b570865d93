// What the tests that drive the built program share: its path, the commands they send, and a
// fixture holding one copy of the program with its own settings.
#pragma once

#include "tests/support/BoxAnswerer.h"
#include "tests/support/ProgramUnderTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

const int kCmdClearHistory = 64;
const int kCmdClearAll = 2003;
const int kCmdExit = 2008;
// The tray icon's message to the main window, and the icon's id.
const UINT kMsgTrayIcon = 10001;
const int kTrayIconId = 150;

std::wstring builtProgramPath();
// Turns off every option a clean runs on.
void selectNothing(OptionSet& options);
// Waits until the program's user-interface thread has nothing left to do.
void settle(HWND window);
// The page that holds a control.
HWND pageWith(HWND mainWindow, int controlId);
// The navigation tree of the main window.
HWND treeOf(HWND mainWindow);

// The Preview window of the program, once it has finished collecting (its Copy button enabled).
HWND collectedPreview(DWORD processId);
// What the Preview window's Copy puts on the clipboard: the list it shows.
std::string copiedFrom(HWND preview);

// A window's text, also of another process's window.
std::string textOfWindow(HWND window);
// The clipboard's text; empty when it holds none.
std::string clipboardText();
bool putClipboardText(const std::string& text);
// Types keys through the X server, as a user would ("ctrl+shift+c"): they reach whichever window
// has the focus, or the system's hot keys. False when xdotool could not be run.
bool typeKeys(const std::string& keys);
// Presses the left mouse button at this point of the screen and lets go of it elsewhere, as a
// user who changes their mind: a button takes the focus and is not clicked.
bool pressAndSlideOff(POINT point);
// The window that has the keyboard focus in the thread that made `window`.
HWND focusOfThreadOf(HWND window);
// Gives the X input focus to the window with this title, as a click would.
bool focusWindowTitled(const std::string& title);
bool pressHotKey(const std::string& windowTitle, const std::string& keys, const std::function<bool()>& done);

class ShellTest : public ::testing::Test {
  protected:
    ProgramUnderTest program{builtProgramPath()};
    OptionSet options;

    void SetUp() override { options.resetToDefaults(); }

    HWND startWith(const OptionSet& settings) {
        program.writeSettings(settings);
        program.start();
        return program.waitForMainWindow();
    }

    // Runs an action while the program's boxes are answered with a button; returns what was seen.
    template <class Action>
    std::vector<SeenBox> answering(int buttonId, size_t count, Action action,
                                   const std::string& screenshot = {}, DWORD processId = 0) {
        BoxAnswerer answerer(Answer::button, buttonId, screenshot,
                             processId ? processId : program.processId());
        action();
        EXPECT_TRUE(answerer.waitFor(count));
        return answerer.seen();
    }

    bool exitProgram() {
        program.command(kCmdExit);
        return program.waitForExit();
    }
};
