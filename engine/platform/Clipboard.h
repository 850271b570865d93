// The clipboard.
#pragma once

#include <windows.h>

// Empties the clipboard; owner becomes its owner. False when another window holds it open.
bool emptyClipboard(HWND owner);
// Whether the clipboard holds anything; asked without opening it.
bool clipboardHasContent();
