/*
 * Builds what both boxes share when they handle WM_INITDIALOG. Lay sets the icon and caption,
 * creates a disabled RichEdit control holding the text, counts the lines it wraps to, and frames
 * it in a group box. The box then places its buttons at ButtonTop, and Fit sizes and centres it.
 * Fit needs the frameHeight_ that Lay measures, so it must come second.
 */
#include "framework/boxes/BoxBody.h"

#include "framework/Utf8.h"
#include "framework/boxes/MessageBoxIds.h"

#include <richedit.h>

#include <utility>

namespace {

const int kTextLeft = 15;
const int kTextTop = 20;
const int kFirstTextWidth = 250;
const int kFirstTextHeight = 80;
const int kTextWidth = 265;
const int kFrameLeft = 5;
const int kFrameWidth = 285;
const int kFrameBelowText = 30;
const int kBoxWidth = 300;
const int kBoxBelowText = 60;

// The function-local static makes LoadLibraryW run on the first call only.
void loadRichEdit() {
    // Registers "RichEdit20A"; kept loaded for the life of the program.
    static const HMODULE library = ::LoadLibraryW(L"Riched20.dll");
    (void)library;
}

// Black rather than the automatic colour, which a disabled control would draw grey.
void makeTextBlack(Window& text) {
    CHARFORMATW format = {};
    format.cbSize = sizeof format;
    text.Send(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    format.dwMask = CFM_COLOR;
    // Clearing CFE_AUTOCOLOR lets crTextColor take effect, and dwMask limits the change to the
    // colour.
    format.dwEffects &= ~CFE_AUTOCOLOR;
    format.crTextColor = RGB(0, 0, 0);
    text.Send(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
}

// Deliberately the metrics of the control's own device context with no font selected, not of the
// box font: the text area is sized in lines of the system font.
int lineHeightOf(HWND control) {
    HDC dc = ::GetDC(control);
    ::SetMapMode(dc, MM_TEXT);
    TEXTMETRICW metrics = {};
    ::GetTextMetricsW(dc, &metrics);
    ::ReleaseDC(control, dc);
    return metrics.tmHeight + metrics.tmExternalLeading;
}

} // namespace

BoxBody::BoxBody(std::string caption, std::string label, std::string text, int iconId)
    : caption_(std::move(caption)), label_(std::move(label)), text_(std::move(text)), iconId_(iconId) {}

HWND BoxBody::createText(Window& box, int width, int height, DWORD extraStyle) const {
    return ::CreateWindowExW(
        0, L"RichEdit20A", L"", WS_CHILD | WS_VISIBLE | WS_DISABLED | ES_MULTILINE | extraStyle, kTextLeft,
        kTextTop, width, height, box.handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_BOX_TEXT)),
        ::GetModuleHandleW(nullptr), nullptr);
}

int BoxBody::Lay(Window& box) {
    icon_.reset(static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(iconId_),
                                                IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR)));
    box.Send(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_.get()));
    box.SetText(caption_);

    font_.reset(::CreateFontW(11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif"));

    loadRichEdit();
    // Lines are counted at this provisional 250-pixel width; Move then widens the control to 265.
    Window text(createText(box, kFirstTextWidth, kFirstTextHeight, 0));

    const RECT outer = box.WindowRect();
    const RECT inner = box.ClientRect();
    // The non-client height (title bar and borders), which Fit adds so the client area holds the
    // text plus 60.
    frameHeight_ = (outer.bottom - outer.top) - (inner.bottom - inner.top);

    text.SetFont(font_.get());
    makeTextBlack(text);
    const int lineHeight = lineHeightOf(text.handle());
    text.SetText(text_);
    const int lines = static_cast<int>(text.Send(EM_GETLINECOUNT));
    // Example: three lines of 13 pixels give a text 39 high, a frame 69 high and buttons at 74.
    const int textHeight = lines * lineHeight;
    text.Move(kTextLeft, kTextTop, kTextWidth, textHeight);

    // A text of one line is made again as a read-only, centred control of the full width, so it
    // sits in the middle of the frame.
    if (lines == 1) {
        text.Destroy();
        Window centred(createText(box, kTextWidth, textHeight, ES_READONLY | ES_CENTER));
        centred.SetFont(font_.get());
        makeTextBlack(centred);
        centred.SetText(text_);
    }

    Window frame(::CreateWindowExW(0, L"Button", widen(label_).c_str(), WS_CHILD | WS_VISIBLE | BS_GROUPBOX,
                                   kFrameLeft, 0, kFrameWidth, textHeight + kFrameBelowText, box.handle(),
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_BOX_FRAME)),
                                   ::GetModuleHandleW(nullptr), nullptr));
    frame.SetFont(font_.get());
    return textHeight;
}

void BoxBody::Fit(Window& box, int textHeight) const {
    const RECT place = box.WindowRect();
    // Width is fixed at 300; height is the text plus 60 for the frame's bottom and the buttons,
    // plus frameHeight_.
    box.Move(place.left, place.top, kBoxWidth, textHeight + kBoxBelowText + frameHeight_);
    // With no owner, GetWindow gives null and CenterOn centres the box on the work area.
    box.CenterOn(::GetWindow(box.handle(), GW_OWNER));
}
