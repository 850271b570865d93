// "Files Shredding": the modeless window of a threaded clean run. It starts the worker, shows the
// file being shredded and lets the user stop the run. It lives on a thread of its own, so that
// nothing it waits for (the worker's progress, the system closing it) holds the main window.
#pragma once

#include "engine/run/CDeleteThread.h"
#include "framework/Dialog.h"

#include <atomic>
#include <memory>
#include <string>

class Cleaner;
struct OptionSet;

// Posted to the main window once the window has collected the ended run; wParam is 1 when the
// user cancelled it.
const UINT kMsgThreadedRunOver = WM_APP + 18;

class CWindowProgressDelete : public Dialog {
  public:
    CWindowProgressDelete(OptionSet& options, Cleaner& cleaner);

    CWindowProgressDelete(const CWindowProgressDelete&) = delete;
    CWindowProgressDelete& operator=(const CWindowProgressDelete&) = delete;
    ~CWindowProgressDelete();

    // Creates the window on its thread, owned by the main window, hidden unless `show`; its opening
    // starts the run. Returns once the window exists (or could not be made).
    bool Open(HWND mainWindow, bool show);
    // From the start of a run until its end has been handled here.
    bool IsOpen() const { return open_; }

  protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  private:
    void OnOpen();
    void OnRunEnded();
    void OnShreddingFile();
    void OnCancel();

    class WindowThread;

    OptionSet& options_;
    Cleaner& cleaner_;
    HWND mainWindow_ = nullptr;
    std::unique_ptr<CDeleteThread> worker_;
    bool asking_ = false;
    bool endedWhileAsking_ = false;
    bool cancelled_ = false;
    std::string statusShown_;
    std::atomic<bool> open_{false};
    std::unique_ptr<WindowThread> thread_; // last: it ends before the rest goes

  public:
    static constexpr CommandEntry<CWindowProgressDelete> kCommands[] = {
        {15, BN_CLICKED, &CWindowProgressDelete::OnCancel},
        {IDCANCEL, BN_CLICKED, &CWindowProgressDelete::OnCancel},
    };
};
