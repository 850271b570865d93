// Dialogs from templates in the program's resources. Modal and modeless differ only in how they
// are created (DoModal, Create) and how End finishes them (EndDialog, DestroyWindow).
#pragma once

#include "framework/Window.h"

class Dialog : public Window {
  public:
    explicit Dialog(int templateId) : templateId_(templateId) {}

    // The value given to End, or -1 when the dialog could not be created.
    INT_PTR DoModal(HWND owner);
    // A child or a pop-up, as the template's style says.
    bool Create(HWND parent);
    void End(INT_PTR result);
    bool IsModal() const { return modal_; }

  protected:
    // By default a modal dialog ends with IDOK or IDCANCEL (Esc, the close box); a modeless one
    // ignores both.
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // Moves the focus the way the dialog manager does, so a push button becomes the default.
    void FocusItem(int id) const { Send(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetItem(id)), TRUE); }

  private:
    static INT_PTR CALLBACK DialogProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

    int templateId_;
    bool modal_ = false;
};
