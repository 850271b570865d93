/*
 * Wraps both boxes in single calls: each builds a temporary box, runs it modally, owned by the
 * given parent or, when the parent is null, by the main window, and reads its result.
 */
#include "framework/boxes/MessageBoxes.h"

#include "framework/boxes/AnswerBox.h"
#include "framework/boxes/MessageBox.h"

namespace {

HWND ownerOf(HWND parent) {
    return parent ? parent : mainWindow();
}

} // namespace

void ShowMessage(HWND parent, const std::string& caption, const std::string& label, const std::string& text,
                 int iconId) {
    CMessageBox(caption, label, text, iconId).DoModal(ownerOf(parent));
}

bool AskYesNo(HWND parent, const std::string& caption, const std::string& label, const std::string& text,
              int iconId) {
    return CAnswerBox(caption, label, text, iconId).DoModal(ownerOf(parent)) == IDC_ANSWER_YES;
}
