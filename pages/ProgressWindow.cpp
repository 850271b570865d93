#include "pages/ProgressWindow.h"

#include "engine/run/Cleaner.h"
#include "framework/Handle.h"
#include "framework/Thread.h"
#include "framework/boxes/MessageBoxes.h"
#include "pages/ProgressWindowIds.h"

// Makes the window, then pumps its messages until it is gone. Closing a window can hold its
// thread for a while (under Wine without a window manager to confirm the close, two seconds).
class CWindowProgressDelete::WindowThread : public Thread {
  public:
    WindowThread(CWindowProgressDelete& window, HWND owner, bool show)
        : window_(window), owner_(owner), show_(show), made_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~WindowThread() override { Join(); }

    // Waits until the window exists or could not be made, answering meanwhile what the new
    // window sends to the caller's (its owner's) thread; posted messages and input wait.
    bool waitUntilMade() {
        const HANDLE made = made_.get();
        while (::MsgWaitForMultipleObjects(1, &made, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
            MSG message;
            ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
        return created_;
    }

  protected:
    void Run() override {
        created_ = window_.Create(owner_);
        if (created_ && show_) window_.Show(SW_SHOW);
        ::SetEvent(made_.get());
        if (!created_) return;
        MSG message;
        while (window_.handle() && ::GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (window_.handle() && ::IsDialogMessageW(window_.handle(), &message)) continue;
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }

  private:
    CWindowProgressDelete& window_;
    HWND owner_;
    bool show_;
    KernelHandle made_;
    std::atomic<bool> created_{false};
};

CWindowProgressDelete::CWindowProgressDelete(OptionSet& options, Cleaner& cleaner)
    : Dialog(IDD_PROGRESS), options_(options), cleaner_(cleaner) {}

CWindowProgressDelete::~CWindowProgressDelete() = default;

bool CWindowProgressDelete::Open(HWND mainWindow, bool show) {
    thread_.reset(); // the last run's thread, which has ended or is about to
    mainWindow_ = mainWindow;
    open_ = true;
    thread_ = std::make_unique<WindowThread>(*this, mainWindow, show);
    if (!thread_->Start() || !thread_->Resume() || !thread_->waitUntilMade()) {
        thread_.reset();
        open_ = false;
    }
    return open_;
}

bool CWindowProgressDelete::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_INITDIALOG:
        OnOpen();
        result = TRUE;
        return true;
    case kMsgCleanRunEnded:
        OnRunEnded();
        result = 0;
        return true;
    case kMsgShreddingFile:
        OnShreddingFile();
        result = 0;
        return true;
    case WM_NCDESTROY:
        if (options_.progressWindow == this) options_.progressWindow = nullptr;
        open_ = false;
        return false;
    }
    return dispatchMessageMap(*this, message, wParam, lParam, result);
}

void CWindowProgressDelete::OnOpen() {
    for (int id : {IDC_PROGRESS_STATUS, IDC_PROGRESS_UNUSED1, IDC_PROGRESS_UNUSED2, IDC_PROGRESS_UNUSED3})
        Window(GetItem(id)).Show(SW_HIDE);
    Window(GetItem(IDC_PROGRESS_CANCEL)).Enable(true);
    options_.progressWindow = this;
    asking_ = false;
    endedWhileAsking_ = false;
    cancelled_ = false;
    statusShown_.clear();
    worker_ = startThreadedCleanRun(options_, cleaner_, mainWindow_, handle(), GetItem(IDC_PROGRESS_BAR));
    if (!worker_) {
        // No worker, no run: end it the way a finished run ends.
        options_.cleanInProgress = 0;
        Post(kMsgCleanRunEnded);
    }
}

void CWindowProgressDelete::OnRunEnded() {
    // The question box is still open on this window: close once it has been answered.
    if (asking_) {
        endedWhileAsking_ = true;
        return;
    }
    Destroy();
    worker_.reset(); // the run has ended; this only collects the thread
    ::PostMessageW(mainWindow_, kMsgThreadedRunOver, cancelled_ ? 1 : 0, 0);
    // An exit that came after the worker had finished, while this window was still open, was
    // told to wait for the end of the run: the worker will not announce it any more.
    if (options_.exitAfterClean && !options_.exiting)
        ::PostMessageW(mainWindow_, WM_COMMAND, kCmdExitAfterClean, 0);
}

// Shows the newest file and bar: the notice may stand for several files and positions.
void CWindowProgressDelete::OnShreddingFile() {
    cleaner_.systemEffects().progress().showOnBar();
    const std::string text = options_.shredStatusText.get();
    if (text == statusShown_) return;
    statusShown_ = text;
    Window status(GetItem(IDC_PROGRESS_STATUS));
    status.Show(SW_SHOW);
    status.SetText(text);
}

void CWindowProgressDelete::OnCancel() {
    if (options_.stopRequested || asking_ || !worker_) return;
    asking_ = true;
    // Held at a checkpoint, never frozen by the system: the worker may be inside a heap lock.
    worker_->Pause();
    const DWORD kPollMs = 50;
    while (!worker_->WaitUntilHeld(kPollMs)) {
        if (::WaitForSingleObject(worker_->handle(), 0) == WAIT_OBJECT_0) break; // the run ended meanwhile
    }
    if (::WaitForSingleObject(worker_->handle(), 0) != WAIT_OBJECT_0 &&
        AskYesNo(handle(), "Warning", "", "Do you want to cancel shredding?", IDI_ASK)) {
        options_.stopRequested = 1;
        cancelled_ = true;
    }
    worker_->Continue();
    asking_ = false;
    if (endedWhileAsking_) OnRunEnded();
}
