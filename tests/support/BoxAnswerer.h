// Answers the program's message boxes as a user would, from a thread of its own, and keeps what
// each box looked like. Boxes are the top-level dialogs that hold the text control 151, of this
// process or of the one named (a program the test started); each is recorded, optionally
// photographed, then answered.
#pragma once

#include "framework/Handle.h"
#include "framework/Thread.h"

#include <windows.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

struct SeenButton {
    int id;
    std::string text;
    RECT rect; // box client coordinates
    bool isDefault;
    bool enabled;
};

struct SeenBox {
    std::string caption;
    std::string label; // the frame's caption
    std::string text;  // line breaks as "\n"
    HWND owner;
    DWORD style, exStyle;
    bool hasSmallIcon;
    RECT window; // screen coordinates
    RECT client;
    RECT frame, textControl; // box client coordinates
    bool hasFrame;
    DWORD textStyle;
    COLORREF textColour;  // CLR_DEFAULT while the automatic colour is on
    std::string textFace; // of the text's default character format
    std::string fontFace; // of the font the box gave its frame
    int fontHeight;
    std::vector<SeenButton> buttons;
    int focusId;   // the control with the keyboard focus, 0 for none
    bool answered; // closed the way it was told (otherwise cancelled so that the test goes on)
};

enum class Answer { button, enter, escape, close };

class BoxAnswerer {
  public:
    explicit BoxAnswerer(Answer how, int buttonId = 0, std::string screenshotName = {}, DWORD processId = 0);
    // Boxes of this process (or of the one named), pressing these buttons in turn and the last one
    // in every further box. The hook, when set, runs on the answering thread just before box
    // number n (from 0) is answered.
    explicit BoxAnswerer(std::vector<int> buttonIds, std::function<void(size_t)> beforeAnswer = {},
                         DWORD processId = 0);
    ~BoxAnswerer();
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    std::vector<SeenBox> seen() const;
    // Stops answering once the box in hand is done. Every box that was answered is then in seen(),
    // so a test can also tell that no box came.
    void finish();
    // Waits (pumping messages) until at least n boxes were answered; false after a long timeout.
    bool waitFor(size_t n);

  private:
    class Watcher : public Thread {
      public:
        explicit Watcher(BoxAnswerer& owner) : owner_(owner) {}

      private:
        void Run() override { owner_.watch(); }
        BoxAnswerer& owner_;
    };

    void watch();
    bool answer(HWND box) const;

    Answer how_;
    int buttonId_;
    DWORD processId_;
    std::vector<int> buttonIds_;
    std::function<void(size_t)> beforeAnswer_;
    std::string screenshotName_;
    bool finished_ = false;
    KernelHandle stop_;
    KernelHandle answeredOne_;
    mutable std::mutex mutex_;
    std::vector<SeenBox> seen_;
    Watcher watcher_;
};
