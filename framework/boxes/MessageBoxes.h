// The only way the program shows a message or asks a Yes/No question: its own self-sizing,
// always-on-top modal boxes.
#pragma once

#include "framework/boxes/MessageBoxIds.h"

#include <windows.h>

#include <string>

// With no parent the main window owns the box.
void ShowMessage(HWND parent, const std::string& caption, const std::string& label, const std::string& text,
                 int iconId);
// True only when the user pressed "Yes"; "No", Enter, Esc and closing the box give false.
bool AskYesNo(HWND parent, const std::string& caption, const std::string& label, const std::string& text,
              int iconId);
