// The help view's pages in the running program: found by their controls, pressed as a user would.
#pragma once

#include "tests/app/ShellFixture.h"

#include <string>

const int kCmdCheckLatestVersion = 80;
const int kCmdAbout = 300;
const int kCmdHelp = 301;

// The program's control with this id, anywhere below the main window.
HWND controlIn(HWND mainWindow, int controlId);
// The whole text of a control of another process.
std::string controlText(HWND control);
void click(HWND button);
