#include "engine/platform/Clipboard.h"

bool emptyClipboard(HWND owner) {
    if (!::OpenClipboard(owner)) return false;
    const bool emptied = ::EmptyClipboard() != FALSE;
    ::CloseClipboard();
    return emptied;
}

bool clipboardHasContent() {
    return ::CountClipboardFormats() > 0;
}
