#include "framework/ScreenDpi.h"

#include <windows.h>

int screenDpi() {
    HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

int scaledToDpi(int pixels, int dpi) {
    return ::MulDiv(pixels, dpi, 96);
}
