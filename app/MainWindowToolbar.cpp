// The toolbar across the top of the main window.
#include "app/MainWindow.h"

#include "framework/Utf8.h"

namespace {

struct ToolButton {
    int command;
    int image; // -1: a spacer without image
    const char* label;
};

const ToolButton kButtons[] = {
    {IDM_TOOL_OPTIONS, 0, "Tools"},       {IDM_TOOL_HELP, 1, "Help"},     {IDM_TOOL_SPACER, -1, nullptr},
    {IDM_TOOL_CLEAR_ALL, 3, "Clear All"}, {IDM_TOOL_SPACER, -1, nullptr}, {IDM_TOOL_QUICK_SELECT, 5, "Check"},
    {IDM_TOOL_SPACER, -1, nullptr},       {IDM_TOOL_SAVE, 7, "Save"},     {IDM_TOOL_EXIT, 8, "Exit"},
};

// Image n belongs to button n; the spacers get the empty picture.
const int kImages[] = {IDB_TOOL_TOOLS, IDB_TOOL_HELP,   IDB_TOOL_SPACER, IDB_TOOL_CLEAR_ALL, IDB_TOOL_SPACER,
                       IDB_TOOL_CHECK, IDB_TOOL_SPACER, IDB_TOOL_SAVE,   IDB_TOOL_EXIT};

// The resolutions the images are drawn for, each with the step of its resource ids.
struct ArtworkSize {
    int dpi;
    int idStep;
};
const ArtworkSize kArtworkSizes[] = {
    {192, IDB_STEP_192_DPI}, {144, IDB_STEP_144_DPI}, {120, IDB_STEP_120_DPI}, {96, 0}};

const ArtworkSize& artworkSizeFor(int dpi) {
    for (const ArtworkSize& size : kArtworkSizes)
        if (dpi >= size.dpi) return size;
    return kArtworkSizes[3];
}

} // namespace

HBITMAP CMainWindow::LoadArtwork(int image) const {
    return static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr),
                                             MAKEINTRESOURCEW(image + artworkSizeFor(dpi_).idStep),
                                             IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

void CMainWindow::CreateToolbar() {
    // The images keep the size they are drawn at; between the drawn resolutions that is the
    // smaller one, never a blurred enlargement.
    const int artworkDpi = artworkSizeFor(dpi_).dpi;
    toolbarImages_ = ImageList_Create(scaledToDpi(40, artworkDpi), scaledToDpi(32, artworkDpi),
                                      ILC_COLOR24 | ILC_MASK, 7, 0);
    for (int image : kImages) {
        HBITMAP bitmap = LoadArtwork(image);
        ImageList_AddMasked(toolbarImages_, bitmap, RGB(0, 0, 255));
        ::DeleteObject(bitmap);
    }
    toolbar_ = ::CreateWindowExW(
        0, TOOLBARCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | CCS_TOP, 0, 0, 0, 0, handle(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_TOOLBAR)), ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(toolbar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessageW(toolbar_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(toolbarImages_));
    // The label list: one string per position, each ended by a zero, the list by two.
    std::wstring labels;
    const char* const kLabels[] = {"Tools", "Help",      "Separator", "Clear All", "Separator",
                                   "Check", "Separator", "Save",      "Exit"};
    for (const char* label : kLabels)
        labels += widen(label) + L'\0';
    labels += L'\0';
    ::SendMessageW(toolbar_, TB_ADDSTRINGW, 0, reinterpret_cast<LPARAM>(labels.c_str()));

    TBBUTTON buttons[9] = {};
    for (int i = 0; i < 9; ++i) {
        const ToolButton& b = kButtons[i];
        buttons[i].iBitmap = b.image >= 0 ? b.image : I_IMAGENONE;
        buttons[i].idCommand = b.command;
        buttons[i].fsState = b.label ? TBSTATE_ENABLED : TBSTATE_INDETERMINATE;
        buttons[i].fsStyle = BTNS_BUTTON;
        buttons[i].iString = b.label ? i : -1;
    }
    ::SendMessageW(toolbar_, TB_ADDBUTTONSW, 9, reinterpret_cast<LPARAM>(buttons));
    ::SendMessageW(toolbar_, TB_AUTOSIZE, 0, 0);
    CheckViewButton(IDM_TOOL_OPTIONS);
}

void CMainWindow::CheckViewButton(int command) {
    ::SendMessageW(toolbar_, TB_CHECKBUTTON, IDM_TOOL_OPTIONS, FALSE);
    ::SendMessageW(toolbar_, TB_CHECKBUTTON, IDM_TOOL_HELP, FALSE);
    ::SendMessageW(toolbar_, TB_CHECKBUTTON, command, TRUE);
}

int CMainWindow::ToolbarHeight() const {
    if (!toolbar_) return 0;
    RECT rect = {};
    ::GetWindowRect(toolbar_, &rect);
    return rect.bottom - rect.top;
}
