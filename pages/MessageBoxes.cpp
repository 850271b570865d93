// Placeholder until the self-sizing boxes land.
#include "pages/MessageBoxes.h"

#include "framework/Utf8.h"

// Shows the text under the caption in a standard message box with one OK button, both converted to
// wide strings first.
void ShowMessage(HWND parent, const std::string& caption, const std::string&, const std::string& text, int) {
    ::MessageBoxW(parent, widen(text).c_str(), widen(caption).c_str(), MB_OK);
}

// True only when the user picks Yes in a Yes/No box; any other result is false.
bool AskYesNo(HWND parent, const std::string& caption, const std::string&, const std::string& text, int) {
    return ::MessageBoxW(parent, widen(text).c_str(), widen(caption).c_str(), MB_YESNO) == IDYES;
}
