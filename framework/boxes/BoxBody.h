// What the question box and the message box share: icon, caption, font, and the text in its frame,
// both sized to the text. Each box adds its buttons below the frame.
#pragma once

#include "framework/Handle.h"
#include "framework/Window.h"

#include <string>

class BoxBody {
  public:
    static constexpr int kButtonWidth = 100;
    static constexpr int kButtonHeight = 20;
    // The buttons' top edge, below the frame.
    static int ButtonTop(int textHeight) { return textHeight + 35; }

    BoxBody(std::string caption, std::string label, std::string text, int iconId);

    // Lays out the icon, caption, text and frame; returns the text height H the buttons follow.
    int Lay(Window& box);
    // Gives the box its width and a height for H, and centres it on its owner.
    void Fit(Window& box, int textHeight) const;
    HFONT font() const { return font_.get(); }

  private:
    HWND createText(Window& box, int width, int height, DWORD extraStyle) const;

    struct IconTraits {
        using Type = HICON;
        static Type invalid() { return nullptr; }
        static void close(Type icon) { ::DestroyIcon(icon); }
    };

    std::string caption_;
    std::string label_;
    std::string text_;
    int iconId_;
    UniqueHandle<IconTraits> icon_;
    FontHandle font_;
    int frameHeight_ = 0;
};
