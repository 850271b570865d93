/*
 * Writes a window's visible screen area as an uncompressed 24-bit .bmp into the folder named by an
 * environment variable. saveScreenshot clips the window rectangle to the virtual screen and calls
 * grab repeatedly until two captures match. It then writes the file header, the bitmap header that
 * grab filled in, and the pixel rows.
 */
#include "tests/support/Screenshot.h"

#include "framework/Handle.h"
#include "framework/Utf8.h"

#include <vector>

namespace {

std::wstring screenshotFolder() {
    wchar_t folder[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"QV_SCREENSHOT_DIR", folder, MAX_PATH);
    // An unset variable gives 0, and a value too long for the buffer gives a length of MAX_PATH or
    // more; both give an empty folder, which means no screenshot.
    return length > 0 && length < MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

// The screen area of the window, as 24-bit rows bottom-up.
std::vector<BYTE> grab(const RECT& area, BITMAPINFOHEADER& header) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    header = {};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    // Each row is padded to a multiple of four bytes: a width of 101 needs 303 bytes, rounded up
    // to 304.
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    header.biSizeImage = stride * static_cast<DWORD>(height);
    std::vector<BYTE> pixels(header.biSizeImage);

    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    // The screen is copied into a bitmap first because GetDIBits reads from a bitmap; the bitmap
    // is selected out of the memory DC again before GetDIBits reads it.
    GdiObject bitmap(::CreateCompatibleBitmap(screen, width, height));
    HGDIOBJ old = ::SelectObject(memory, bitmap.get());
    ::BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    ::SelectObject(memory, old);
    ::GetDIBits(memory, static_cast<HBITMAP>(bitmap.get()), 0, static_cast<UINT>(height), pixels.data(),
                reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

} // namespace

bool saveScreenshot(HWND window, const std::string& name) {
    const std::wstring folder = screenshotFolder();
    // With no folder set, nothing is saved, and that counts as success.
    if (folder.empty()) return true;
    RECT area = {};
    if (!::GetWindowRect(window, &area)) return false;
    // Only what is on the screen: a maximised window's frame lies beyond its edges, and a copy
    // that reaches outside the screen gives nothing at all under Wine.
    const RECT screen = {::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
                         ::GetSystemMetrics(SM_XVIRTUALSCREEN) + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                         ::GetSystemMetrics(SM_YVIRTUALSCREEN) + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    // A window wholly off the screen leaves an empty intersection and counts as a failure.
    if (!::IntersectRect(&area, &area, &screen)) return false;

    // Under Wine another thread's drawing reaches the screen a moment after it is done: grab
    // until two pictures agree.
    BITMAPINFOHEADER header;
    std::vector<BYTE> pixels = grab(area, header);
    // At most 50 more grabs, 50 ms apart, which is about two and a half seconds; after the last
    // one the newest picture is kept even when it still differs.
    for (int attempt = 0; attempt < 50; ++attempt) {
        ::Sleep(50);
        std::vector<BYTE> again = grab(area, header);
        const bool same = again == pixels;
        pixels.swap(again);
        if (same) break;
    }

    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42; // "BM"
    // Pixels start right after the two headers, 14 + 40 = 54 bytes in; a 24-bit image needs no
    // colour table.
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    const std::wstring path = folder + L"\\" + widen(name) + L".bmp";
    FileHandle out(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    // A file that cannot be created, for example because the folder is missing, gives false.
    if (!out) return false;
    DWORD written = 0;
    bool ok = ::WriteFile(out.get(), &file, sizeof file, &written, nullptr) != FALSE;
    ok = ok && ::WriteFile(out.get(), &header, sizeof header, &written, nullptr) != FALSE;
    ok = ok &&
         ::WriteFile(out.get(), pixels.data(), static_cast<DWORD>(pixels.size()), &written, nullptr) != FALSE;
    return ok;
}
