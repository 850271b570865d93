/*
 * Watches a process for its message boxes from a thread of its own. For each box it records
 * caption, text, styles, frame, buttons and focus into a SeenBox, optionally saves a screenshot,
 * runs the optional hook, then answers by button, Enter, Escape or close. watch drives this loop
 * on the Watcher thread, and seen_ under mutex_ is the only state it shares with the test's
 * thread. answeredOne_ wakes waitFor after each box is stored, and stop_ ends the loop when finish
 * runs, which the destructor also calls.
 */
#include "tests/support/BoxAnswerer.h"

#include "framework/MessagePump.h"
#include "framework/Utf8.h"
#include "framework/Window.h"
#include "framework/boxes/MessageBoxIds.h"
#include "tests/support/ProcessWindows.h"
#include "tests/support/Screenshot.h"

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <utility>

namespace {

// Generous: the 32-bit build runs emulated, where starting a box can take many seconds.
const DWORD kLongWaitMs = 120000;
// With kLongWaitMs, waitClosed polls at most 120000 / 20 = 6000 times.
const DWORD kPollMs = 20;

// The program's boxes are dialogs that hold the text control.
bool isProgramBox(HWND window) {
    // "#32770" is the system dialog class; the text control tells the program's boxes apart from
    // other dialogs.
    return ::IsWindowVisible(window) && windowClassOf(window) == "#32770" &&
           ::GetDlgItem(window, IDC_BOX_TEXT) != nullptr;
}

// The first visible match in the order windowsOfProcess lists them, or null while no box is up.
HWND findBox(DWORD processId) {
    for (HWND window : windowsOfProcess(processId))
        if (isProgramBox(window)) return window;
    return nullptr;
}

// The rectangle is passed as two POINTs and mapped from screen to the box's client coordinates.
RECT rectInClient(HWND child, HWND box) {
    RECT rect = {};
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A "\r\n" pair loses its "\r" and a lone "\r" becomes "\n", so "a\r\nb\rc" gives "a\nb\nc".
std::string withoutCarriageReturns(std::string text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r')
            out += text[i];
        else if (i + 1 >= text.size() || text[i + 1] != '\n')
            out += '\n';
    }
    return out;
}

// The control of the box that has the keyboard focus, if any.
HWND focusIn(HWND box) {
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof thread;
    // The focus may lie in another window of that thread; only a descendant of the box counts.
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(box, nullptr), &thread)) return nullptr;
    return thread.hwndFocus && ::IsChild(box, thread.hwndFocus) ? thread.hwndFocus : nullptr;
}

// Carries the box and the record through the single LPARAM that EnumChildWindows passes on.
struct ChildScan {
    HWND box;
    SeenBox* seen;
};

BOOL CALLBACK recordChild(HWND child, LPARAM scanParam) {
    auto& scan = *reinterpret_cast<ChildScan*>(scanParam);
    // EnumChildWindows visits every descendant, so the parent check keeps direct children only;
    // returning TRUE keeps the enumeration going.
    if (::GetParent(child) != scan.box || windowClassOf(child) != "Button") return TRUE;
    Window control(child);
    const LONG_PTR style = ::GetWindowLongPtrW(child, GWL_STYLE);
    // The group box is the frame; if there were several, the last one visited would win.
    if ((style & BS_TYPEMASK) == BS_GROUPBOX) {
        scan.seen->hasFrame = control.IsVisible();
        scan.seen->label = control.GetText();
        scan.seen->frame = rectInClient(child, scan.box);
        LOGFONTW font = {};
        if (::GetObjectW(reinterpret_cast<HFONT>(control.Send(WM_GETFONT)), sizeof font, &font)) {
            scan.seen->fontFace = narrow(font.lfFaceName);
            scan.seen->fontHeight = font.lfHeight;
        }
    } else {
        // Each other button is added in enumeration order, default-ness read from its button type.
        scan.seen->buttons.push_back({::GetDlgCtrlID(child), control.GetText(), rectInClient(child, scan.box),
                                      (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON, control.IsEnabled()});
    }
    return TRUE;
}

SeenBox record(HWND box) {
    Window window(box);
    SeenBox seen = {};
    seen.caption = window.GetText();
    seen.owner = ::GetWindow(box, GW_OWNER);
    seen.style = static_cast<DWORD>(::GetWindowLongPtrW(box, GWL_STYLE));
    seen.exStyle = static_cast<DWORD>(::GetWindowLongPtrW(box, GWL_EXSTYLE));
    seen.hasSmallIcon = window.Send(WM_GETICON, ICON_SMALL) != 0;
    seen.window = window.WindowRect();
    seen.client = window.ClientRect();

    Window text(window.GetItem(IDC_BOX_TEXT));
    // Asked with WM_GETTEXT: for a window of another process GetWindowText gives only the caption
    // the system keeps, which a text control does not have.
    const LRESULT length = text.Send(WM_GETTEXTLENGTH);
    // One extra character for the terminator; the string is then cut to the count WM_GETTEXT
    // returns.
    std::wstring content(static_cast<size_t>(length) + 1, L'\0');
    content.resize(
        static_cast<size_t>(text.Send(WM_GETTEXT, content.size(), reinterpret_cast<LPARAM>(&content[0]))));
    seen.text = withoutCarriageReturns(narrow(content));
    seen.textControl = rectInClient(text.handle(), box);
    seen.textStyle = static_cast<DWORD>(::GetWindowLongPtrW(text.handle(), GWL_STYLE));
    // The character format travels by pointer, which only works inside one process.
    DWORD process = 0;
    ::GetWindowThreadProcessId(box, &process);
    // For a box of another process, textColour and textFace keep the zero values from seen = {}.
    if (process == ::GetCurrentProcessId()) {
        CHARFORMATW format = {};
        format.cbSize = sizeof format;
        text.Send(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
        seen.textColour = (format.dwEffects & CFE_AUTOCOLOR) ? CLR_DEFAULT : format.crTextColor;
        seen.textFace = narrow(format.szFaceName);
    }

    if (HWND focus = focusIn(box)) seen.focusId = ::GetDlgCtrlID(focus);

    ChildScan scan = {box, &seen};
    ::EnumChildWindows(box, recordChild, reinterpret_cast<LPARAM>(&scan));
    return seen;
}

// True once the window is gone, polling with a long limit.
bool waitClosed(HWND box) {
    for (DWORD waited = 0; waited < kLongWaitMs; waited += kPollMs) {
        if (!::IsWindow(box)) return true;
        ::Sleep(kPollMs);
    }
    // One last look, since the box may close during the final sleep.
    return !::IsWindow(box);
}

// Lets the box's thread finish painting before anything looks at it.
void settle(HWND box) {
    ::RedrawWindow(box, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The round trip returns only once the box's thread has handled the message, bounded by the
    // long wait.
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(box, WM_NULL, 0, 0, SMTO_NORMAL, kLongWaitMs, &ignored);
}

} // namespace

// A processId of 0 means this process. stop_ is manual-reset so it stays signalled after finish;
// answeredOne_ is auto-reset so each wait consumes one signal. watcher_ is declared last, so every
// member it reads exists before it starts.
BoxAnswerer::BoxAnswerer(Answer how, int buttonId, std::string screenshotName, DWORD processId)
    : how_(how), buttonId_(buttonId), processId_(processId ? processId : ::GetCurrentProcessId()),
      screenshotName_(std::move(screenshotName)), stop_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      answeredOne_(::CreateEventW(nullptr, FALSE, FALSE, nullptr)), watcher_(*this) {
    watcher_.Start();
    watcher_.Resume();
}

// No screenshot name here, so this form never saves screenshots.
BoxAnswerer::BoxAnswerer(std::vector<int> buttonIds, std::function<void(size_t)> beforeAnswer,
                         DWORD processId)
    : how_(Answer::button), buttonId_(0), processId_(processId ? processId : ::GetCurrentProcessId()),
      buttonIds_(std::move(buttonIds)), beforeAnswer_(std::move(beforeAnswer)),
      stop_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      answeredOne_(::CreateEventW(nullptr, FALSE, FALSE, nullptr)), watcher_(*this) {
    watcher_.Start();
    watcher_.Resume();
}

BoxAnswerer::~BoxAnswerer() {
    finish();
}

// Repeated calls do nothing. The stop signal is checked only between boxes, so Join returns after
// the box in hand is recorded, and the thread never outlives the members it reads.
void BoxAnswerer::finish() {
    if (finished_) return;
    finished_ = true;
    ::SetEvent(stop_.get());
    watcher_.Join();
}

std::vector<SeenBox> BoxAnswerer::seen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
}

// Unsigned tick arithmetic keeps elapsed right across a counter wrap. The count is rechecked after
// each wake, because one wake may follow several boxes or too few: with n = 2, the first box's
// signal wakes it with a count of 1, and it waits again for the rest of the time.
bool BoxAnswerer::waitFor(size_t n) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (seen_.size() >= n) return true;
        }
        const DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= kLongWaitMs || !waitPumpingMessages(answeredOne_.get(), kLongWaitMs - elapsed)) {
            std::lock_guard<std::mutex> lock(mutex_);
            return seen_.size() >= n;
        }
    }
}

bool BoxAnswerer::answer(HWND box) const {
    Window window(box);
    switch (how_) {
    case Answer::button: {
        int id = buttonId_;
        if (!buttonIds_.empty()) {
            std::lock_guard<std::mutex> lock(mutex_);
            // The current box is stored only after it is answered, so seen_.size() is its index
            // from 0: with {A, B}, box 0 gets A and box 1 and later get B.
            id = buttonIds_[std::min(seen_.size(), buttonIds_.size() - 1)];
        }
        HWND button = window.GetItem(id);
        // Posted rather than sent, so the watcher does not block inside the box's click handler;
        // false when the box has no such button.
        return button && ::PostMessageW(button, BM_CLICK, 0, 0);
    }
    case Answer::enter:
    case Answer::escape: {
        // Through the box's message loop, where the dialog manager turns the key into a command.
        HWND target = focusIn(box);
        if (!target) target = box;
        const WPARAM key = how_ == Answer::enter ? VK_RETURN : VK_ESCAPE;
        // lParam holds a repeat count of 1; the key-up also sets bit 30 (key was down) and bit 31
        // (being released).
        return ::PostMessageW(target, WM_KEYDOWN, key, 1) &&
               ::PostMessageW(target, WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
    }
    case Answer::close:
        // The same command the title bar's close button sends.
        return window.Post(WM_SYSCOMMAND, SC_CLOSE);
    }
    return false;
}

void BoxAnswerer::watch() {
    // Polls every kPollMs until stop_ is signalled.
    while (::WaitForSingleObject(stop_.get(), kPollMs) == WAIT_TIMEOUT) {
        HWND box = findBox(processId_);
        if (!box) continue;
        settle(box);
        SeenBox seen = record(box);
        if (!screenshotName_.empty()) {
            std::string name = screenshotName_;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // The first box's screenshot gets the plain name, later ones "-2", "-3" and so on.
                if (!seen_.empty()) name += "-" + std::to_string(seen_.size() + 1);
            }
            saveScreenshot(box, name);
        }
        if (beforeAnswer_) {
            size_t number = 0;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // The count of boxes already stored, which is this box's index from 0.
                number = seen_.size();
            }
            beforeAnswer_(number);
        }
        // The && skips the wait when posting failed; a box that does not close within the long
        // wait also counts as unanswered.
        seen.answered = answer(box) && waitClosed(box);
        if (!seen.answered) {
            // Not what the test expects, but the test must not hang on it.
            ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            waitClosed(box);
        }
        {
            // Stored before the event is set, so a woken waitFor already sees the new count.
            std::lock_guard<std::mutex> lock(mutex_);
            seen_.push_back(seen);
        }
        ::SetEvent(answeredOne_.get());
    }
}
