// The tray icon and its owner-drawn menu: a title row, a gradient side bar and rows with images.
#include "app/MainWindow.h"

#include "framework/Handle.h"
#include "framework/Utf8.h"
#include "help/Product.h"

#include <shellapi.h>

namespace {

// Lengths at 96 dots per inch; the menu draws them scaled to the screen's resolution.
const int kTitleRowHeight = 25;
const int kItemRowHeight = 20;
const int kSeparatorRowHeight = 6;
// Keeps every row at least 25 + 20 + 100 = 145 units wide at 96 dpi, however short its text.
const int kMinimumTextWidth = 100;
const int kSideBarWidth = 25;
const int kImageColumnWidth = 20;
const int kImageLeft = 26; // the image column, after the side bar
// The image column ends at 26 + 20 = 46, so the text starts 4 units after it.
const int kTextLeft = 50;
const int kTextRightMargin = 8;
const int kSideBarFontHeight = 18;
// The maker's name runs up the side bar from this far inside the bar's bottom left corner.
const int kSideBarTextLeft = 3;
const int kSideBarTextBottom = 4;
// A separator's lines keep this far from the image column's start and from the row's end.
const int kSeparatorInset = 2;

const wchar_t kSideBarText[] = L" Tandrel";
const wchar_t kSideBarFace[] = L"Tahoma";
// In tenths of a degree: the side bar's text reads upwards.
const int kUpright = 900;

// The two ends of every gradient: top to bottom in the side bar, left to right in the title row.
const COLORREF kDark = RGB(30, 30, 136);
const COLORREF kLight = RGB(129, 129, 255);
const COLORREF kWhite = RGB(255, 255, 255);
// The artwork's background, left out when an image is drawn.
const COLORREF kArtworkBackground = RGB(0, 0, 0);

// A row's height at 96 dots per inch.
int rowHeight(const CMenuItemData& row) {
    // The title flag wins over the separator flag; every other row is an item row, whether or not
    // it has an image.
    return row.title ? kTitleRowHeight : row.separator ? kSeparatorRowHeight : kItemRowHeight;
}

struct RowImage {
    int command;
    int bitmap;
};
const RowImage kRowImages[] = {
    {IDM_OPEN_MAIN_WINDOW, IDB_TRAY_OPEN},
    {IDM_CLEAR_HISTORY, IDB_TRAY_CLEAR},
    {IDM_PREVIEW, IDB_TRAY_CLEAR},
    {IDM_ABOUT, IDB_TRAY_ABOUT},
    {IDM_HELP, IDB_TRAY_HELP},
    {IDM_CHECK_UPDATE, IDB_TRAY_UPDATE},
    {IDM_EXIT, IDB_TRAY_EXIT},
};

// Returns 0 for a command that is not in the table, and BuildTrayMenu reads 0 as no image; a
// separator's id of 0 gets none either.
int imageOf(int command) {
    for (const RowImage& row : kRowImages)
        if (row.command == command) return row.bitmap;
    return 0;
}

// GradientFill takes 16 bits per channel, so each 8-bit value is shifted up: kDark's blue of 136
// becomes 34816. Vertex 0 is the top left in kDark and vertex 1 the bottom right in kLight, so the
// colour runs dark to light downwards or rightwards.
void gradient(HDC dc, const RECT& rect, bool vertical) {
    TRIVERTEX ends[2] = {};
    ends[0] = {rect.left,
               rect.top,
               static_cast<COLOR16>(GetRValue(kDark) << 8),
               static_cast<COLOR16>(GetGValue(kDark) << 8),
               static_cast<COLOR16>(GetBValue(kDark) << 8),
               0};
    ends[1] = {rect.right,
               rect.bottom,
               static_cast<COLOR16>(GetRValue(kLight) << 8),
               static_cast<COLOR16>(GetGValue(kLight) << 8),
               static_cast<COLOR16>(GetBValue(kLight) << 8),
               0};
    GRADIENT_RECT span = {0, 1};
    ::GradientFill(dc, ends, 2, &span, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

// Each call creates a fresh solid brush, held by GdiObject.
void fill(HDC dc, const RECT& rect, COLORREF colour) {
    GdiObject brush(::CreateSolidBrush(colour));
    ::FillRect(dc, &rect, static_cast<HBRUSH>(brush.get()));
}

void frame(HDC dc, const RECT& rect, COLORREF colour) {
    GdiObject brush(::CreateSolidBrush(colour));
    ::FrameRect(dc, &rect, static_cast<HBRUSH>(brush.get()));
}

// Starts from the stock variable-pitch font, so unset fields keep its values. A height of 0 keeps
// the stock height, and lfWidth 0 lets the font mapper match widths to the height. Escapement and
// orientation are set together so the glyphs turn with the line. The face name is cut to
// LF_FACESIZE.
FontHandle variablePitchFont(int height, int weight, bool italic, int escapement, const wchar_t* face) {
    LOGFONTW font = {};
    ::GetObjectW(::GetStockObject(ANSI_VAR_FONT), sizeof font, &font);
    if (height) font.lfHeight = height;
    font.lfWidth = 0;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfEscapement = font.lfOrientation = escapement;
    if (face) ::lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    return FontHandle(::CreateFontIndirectW(&font));
}

// The system's menu font, which follows the screen's resolution (the stock fonts need not).
FontHandle menuFont(int weight) {
    NONCLIENTMETRICSW metrics = {};
    // The size Windows XP knows: later versions accept it too.
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, lfMessageFont) + sizeof(LOGFONTW);
    // cbSize ends after lfMessageFont, so it covers lfMenuFont, which comes before it. If the call
    // fails, the stock variable-pitch font stands in. Only the weight is changed afterwards.
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
        ::GetObjectW(::GetStockObject(ANSI_VAR_FONT), sizeof metrics.lfMenuFont, &metrics.lfMenuFont);
    metrics.lfMenuFont.lfWeight = weight;
    return FontHandle(::CreateFontIndirectW(&metrics.lfMenuFont));
}

} // namespace

// Makes every item of the first submenu an owner-drawn row whose item data points at a
// CMenuItemData held in menuItems_, then adds a title row on top. These pointers stay valid only
// while menuItems_ keeps its entries. Nothing is built when the menu has no first submenu.
void CMainWindow::BuildTrayMenu() {
    trayPopup_ = ::GetSubMenu(trayMenu_, 0);
    if (!trayPopup_) return;
    const int count = ::GetMenuItemCount(trayPopup_);
    for (int i = 0; i < count; ++i) {
        auto data = std::make_unique<CMenuItemData>();
        const UINT id = ::GetMenuItemID(trayPopup_, i);
        // A label longer than 127 characters is cut to fit the buffer.
        wchar_t text[128] = {};
        ::GetMenuStringW(trayPopup_, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
        data->text = narrow(text);
        // An item with id 0 counts as a separator and is disabled so it cannot be picked.
        data->separator = id == 0;
        data->image = imageOf(static_cast<int>(id));
        data->hasImage = data->image != 0;
        ::ModifyMenuW(trayPopup_, static_cast<UINT>(i),
                      MF_BYPOSITION | MF_OWNERDRAW | (data->separator ? MF_DISABLED : 0), id,
                      reinterpret_cast<LPCWSTR>(data.get()));
        menuItems_.push_back(std::move(data));
    }
    // The title is inserted after the loop, so the loop's positions still match the items. Being
    // disabled, it produces no command when clicked.
    auto title = std::make_unique<CMenuItemData>();
    title->title = true;
    ::InsertMenuW(trayPopup_, 0, MF_BYPOSITION | MF_OWNERDRAW | MF_DISABLED, ::GetMenuItemID(trayPopup_, 0),
                  reinterpret_cast<LPCWSTR>(title.get()));
    menuItems_.push_back(std::move(title));
}

void CMainWindow::AddTrayIcon() {
    NOTIFYICONDATAW data = {};
    data.cbSize = sizeof data;
    data.hWnd = handle();
    data.uID = IDC_TRAY_ICON;
    data.uFlags = NIF_ICON | NIF_MESSAGE;
    data.uCallbackMessage = kMsgTrayIcon;
    data.hIcon = trayIcon_;
    // trayIconAdded_ records whether NIM_ADD succeeded. The tip is set afterwards by a NIM_MODIFY
    // that carries only NIF_TIP, and it is cut to the length of szTip.
    trayIconAdded_ = ::Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
    data.uFlags = NIF_TIP;
    ::lstrcpynW(data.szTip, widen(std::string(kApplicationTitle) + " \n").c_str(), ARRAYSIZE(data.szTip));
    ::Shell_NotifyIconW(NIM_MODIFY, &data);
}

void CMainWindow::RemoveTrayIconAndMenu() {
    NOTIFYICONDATAW data = {};
    data.cbSize = sizeof data;
    data.hWnd = handle();
    data.uID = IDC_TRAY_ICON;
    ::Shell_NotifyIconW(NIM_DELETE, &data);
    trayIconAdded_ = false;
    // The menu is destroyed before menuItems_ is cleared, so no owner-drawn item is left pointing
    // at freed data.
    if (trayMenu_) ::DestroyMenu(trayMenu_);
    trayMenu_ = trayPopup_ = nullptr;
    menuItems_.clear();
}

LRESULT CMainWindow::OnTrayIcon(WPARAM wParam, LPARAM lParam) {
    // Only messages for IDC_TRAY_ICON are handled, and lParam holds the mouse message. The
    // right-click menu appears only after BuildTrayMenu has found a submenu.
    if (wParam != IDC_TRAY_ICON) return 0;
    if (lParam == WM_LBUTTONDBLCLK) {
        ::SetForegroundWindow(handle());
        OpenMainWindow();
    } else if (lParam == WM_RBUTTONDOWN && trayPopup_) {
        POINT cursor = {};
        ::GetCursorPos(&cursor);
        ::SetForegroundWindow(handle());
        ::TrackPopupMenu(trayPopup_, TPM_BOTTOMALIGN | TPM_VERNEGANIMATION | TPM_HORNEGANIMATION, cursor.x,
                         cursor.y, 0, handle(), nullptr);
        // Together with the SetForegroundWindow call before TrackPopupMenu, this follows the
        // documented pattern for notification-icon menus: the menu closes on an outside click, and
        // the next click on the icon works.
        Post(WM_NULL);
    }
    return 0;
}

// Adds up all rows, the title included. At 96 dpi, a title, five items and one separator give 25 +
// 5 × 20 + 6 = 131, which OnDrawItem uses as the bottom of the side bar.
int CMainWindow::TrayMenuHeight() const {
    int total = 0;
    for (const auto& item : menuItems_)
        total += Scaled(rowHeight(*item));
    return total;
}

LRESULT CMainWindow::OnMeasureItem(WPARAM, LPARAM lParam) {
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    if (measure->CtlType != ODT_MENU) return FALSE;
    const auto* data = reinterpret_cast<const CMenuItemData*>(measure->itemData);
    if (!data) return FALSE;
    measure->itemHeight = static_cast<UINT>(Scaled(rowHeight(*data)));
    // Measured in the font the rows are drawn in, bold for the title.
    const std::wstring text = data->title ? widen(kApplicationTitle) : widen(data->text);
    SIZE size = {};
    {
        WindowDc dc(handle());
        // The text is measured in the same menu font and weight that OnDrawItem draws with, so the
        // text fits its row.
        FontHandle font = menuFont(data->title ? FW_BOLD : FW_NORMAL);
        SelectedObject selected(dc.get(), font.get());
        ::GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
    }
    // At 96 dpi, text 60 pixels wide gives max(145, 58 + 60) = 145, while text 120 wide gives 178.
    measure->itemWidth =
        static_cast<UINT>(std::max<long>(Scaled(kSideBarWidth + kImageColumnWidth + kMinimumTextWidth),
                                         Scaled(kTextLeft + kTextRightMargin) + size.cx));
    return TRUE;
}

LRESULT CMainWindow::OnDrawItem(WPARAM, LPARAM lParam) {
    auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    if (draw->CtlType != ODT_MENU) return FALSE;
    const auto* data = reinterpret_cast<const CMenuItemData*>(draw->itemData);
    if (!data) return FALSE;
    HDC dc = draw->hDC;
    const RECT row = draw->rcItem;
    // The side bar runs from below the title row down to this total, so the menu's row heights and
    // TrayMenuHeight must stay in step.
    const int menuBottom = TrayMenuHeight();
    ::SetBkMode(dc, TRANSPARENT);

    if (draw->itemAction & ODA_DRAWENTIRE) {
        fill(dc, RECT{row.left + Scaled(kImageLeft), row.top, row.right, row.bottom},
             ::GetSysColor(COLOR_MENU));
        // Each full redraw of any row paints the whole bar rectangle, so the gradient and the
        // upright text depend on the position in the menu, not on the row.
        gradient(dc, RECT{0, Scaled(kTitleRowHeight), Scaled(kSideBarWidth), menuBottom}, true);
        {
            FontHandle font =
                variablePitchFont(Scaled(kSideBarFontHeight), FW_NORMAL, true, kUpright, kSideBarFace);
            SelectedObject selected(dc, font.get());
            ::SetTextColor(dc, kWhite);
            // Rotated text grows upwards from its origin: start at the bottom of the bar.
            ::TextOutW(dc, Scaled(kSideBarTextLeft), menuBottom - Scaled(kSideBarTextBottom), kSideBarText,
                       ARRAYSIZE(kSideBarText) - 1);
        }
        // The title row gets the horizontal gradient, centred bold text and a kDark frame; it
        // never shows a selection.
        if (data->title) {
            gradient(dc, row, false);
            FontHandle bold = menuFont(FW_BOLD);
            {
                SelectedObject selected(dc, bold.get());
                RECT text = row;
                const std::wstring title = widen(kApplicationTitle);
                ::DrawTextW(dc, title.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            }
            frame(dc, row, kDark);
            return TRUE;
        }
        // A one-pixel shadow line over a one-pixel highlight line, across the middle of the row.
        if (data->separator) {
            const int middle = (row.top + row.bottom) / 2;
            const int left = row.left + Scaled(kImageLeft + kSeparatorInset);
            const int right = row.right - Scaled(kSeparatorInset);
            fill(dc, RECT{left, middle, right, middle + 1}, ::GetSysColor(COLOR_3DSHADOW));
            fill(dc, RECT{left, middle + 1, right, middle + 2}, ::GetSysColor(COLOR_3DHILIGHT));
            return TRUE;
        }
    }
    // Selection and focus changes leave title and separator rows as they are.
    if (data->title || data->separator) return TRUE;

    COLORREF fillColour = ::GetSysColor(COLOR_MENU);
    COLORREF textColour = ::GetSysColor(COLOR_MENUTEXT);
    COLORREF frameColour = fillColour;
    const bool selected = (draw->itemState & ODS_SELECTED) != 0;
    const int imageLeft = row.left + Scaled(kImageLeft);
    const int imageSize = Scaled(kImageColumnWidth);
    const RECT cell = {imageLeft, row.top, imageLeft + imageSize, row.bottom};
    // With an image, the highlight starts after the image cell so the image keeps its own edge;
    // without one, it starts where the image column would be.
    const RECT selection = {data->hasImage ? cell.right : imageLeft, row.top, row.right, row.bottom};
    if (selected && (draw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        fillColour = ::GetSysColor(COLOR_HIGHLIGHT);
        textColour = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        frameColour = kWhite;
    } else if (!selected && (draw->itemAction & ODA_SELECT)) {
        fill(dc, RECT{imageLeft, row.top, row.right, row.bottom}, ::GetSysColor(COLOR_MENU));
        fill(dc, cell, ::GetSysColor(COLOR_MENU));
    }
    // Grey text overrides the highlight colour as well.
    if (draw->itemState & (ODS_GRAYED | ODS_DISABLED)) textColour = ::GetSysColor(COLOR_GRAYTEXT);
    fill(dc, selection, fillColour);
    frame(dc, selection, frameColour);
    // The cell of a selected item with an image gets a raised edge drawn on all four sides.
    if (selected && data->hasImage) {
        RECT edge = cell;
        ::DrawEdge(dc, &edge, EDGE_BUMP, BF_RIGHT | BF_BOTTOM);
        ::DrawEdge(dc, &edge, EDGE_ETCHED, BF_LEFT | BF_TOP);
    }
    ::SetTextColor(dc, textColour);
    RECT text = {row.left + Scaled(kTextLeft), row.top, row.right, row.bottom};
    const std::wstring label = widen(data->text);
    ::DrawTextW(dc, label.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER);
    if (data->hasImage) {
        // Drawn for the resolution: shown at its own size, centred in the cell when the screen's
        // resolution lies between two drawn ones.
        const GdiObject bitmap(LoadArtwork(data->image));
        BITMAP info = {};
        ::GetObjectW(bitmap.get(), sizeof info, &info);
        // Never wider than the cell. If the cell is 27 pixels and the bitmap 25, the image stays
        // at 25 and sits 1 pixel in from each side. The bitmap is taken as square.
        const int size = std::min<int>(imageSize, info.bmWidth);
        const MemoryDc source(::CreateCompatibleDC(dc));
        SelectedObject shown(source.get(), bitmap.get());
        ::TransparentBlt(dc, imageLeft + (imageSize - size) / 2, row.top + (row.bottom - row.top - size) / 2,
                         size, size, source.get(), 0, 0, size, size, kArtworkBackground);
    }
    return TRUE;
}
