// "Files Shredding": the modeless window of a threaded clean run. It starts the worker, shows the
// file being shredded and lets the user stop the run.
#pragma once

#include "engine/run/CDeleteThread.h"
#include "framework/Dialog.h"

#include <memory>

class Cleaner;
struct OptionSet;

// Posted to the main window once the window has collected the ended run; wParam is 1 when the
// user cancelled it.
const UINT kMsgThreadedRunOver = WM_APP + 18;

class CWindowProgressDelete : public Dialog {
  public:
    CWindowProgressDelete(OptionSet& options, Cleaner& cleaner);

    // Creates the window hidden, owned by the main window; its opening starts the run.
    bool Open(HWND mainWindow);
    // From the start of a run until its end has been handled here.
    bool IsOpen() const { return handle() != nullptr; }

  protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  private:
    void OnOpen();
    void OnRunEnded();
    void OnShreddingFile();
    void OnCancel();

    OptionSet& options_;
    Cleaner& cleaner_;
    HWND mainWindow_ = nullptr;
    std::unique_ptr<CDeleteThread> worker_;
    bool asking_ = false;
    bool endedWhileAsking_ = false;
    bool cancelled_ = false;

  public:
    static constexpr CommandEntry<CWindowProgressDelete> kCommands[] = {
        {15, BN_CLICKED, &CWindowProgressDelete::OnCancel},
        {IDCANCEL, BN_CLICKED, &CWindowProgressDelete::OnCancel},
    };
};
