// A plain top-level window of the tests' own class, for owners and parents; destroyed with the
// object.
#pragma once

#include "framework/Window.h"

// Registers the class on first use.
const wchar_t* testWindowClass();

class TestWindow : public Window {
  public:
    TestWindow(int x = 200, int y = 150, int width = 640, int height = 480);
    ~TestWindow() override;
};
