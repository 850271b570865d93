/*
 * Runs a modeless option page that keeps a working copy of its check-box options, keyed by option
 * name. The values are loaded from the option set and shown when the dialog initialises. A click
 * on one of the page's boxes marks the page dirty and enables Apply and Reset. Apply reads the
 * boxes back and writes them to the option set. Reset reloads them from the option set. PageGates
 * answers for a group of pages: the first page that holds an option gives its value, and otherwise
 * the option set does.
 */
#include "pages/OptionPage.h"

#include "options/OptionTable.h"
#include "framework/boxes/MessageBoxes.h"
#include "pages/OptionPageIds.h"

#include <richedit.h>

#include <algorithm>

namespace {

const char kResetQuestion[] = "You didn't apply any changes. Do you want to reset them?";
const char kClearQuestion[] = "Are you sure you want to clear select items?";

} // namespace

COptionPage::COptionPage(const PageContext& context, const Layout& layout)
    : Dialog(layout.templateId), options_(context.options), cleaner_(context.cleaner),
      mainWindow_(context.mainWindow), heldValues_(context.heldValues), guard_(context.guard),
      layout_(layout) {
    // Each check-box option of this template starts at false; its real value is loaded at
    // WM_INITDIALOG. Duplicate names share one map entry.
    for (const OptionRef& option : checkboxOptions())
        if (option.dialogId == layout.templateId) values_[option.name] = false;
}

// Example: with a 300x200 client, a visible control ending at (310, 150) and a margin of 11
// pixels, the result is 321x200.
SIZE COptionPage::MeasureControls() const {
    RECT margin = {0, 0, 7, 7};
    ::MapDialogRect(handle(), &margin);
    // At least the page's own size as its template gives it.
    RECT own = {};
    ::GetClientRect(handle(), &own);
    SIZE size = {own.right, own.bottom};
    for (HWND child = ::GetWindow(handle(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // Hidden controls do not count, so the note hidden during initialisation adds no room.
        if (!(::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)) continue;
        RECT rect = {};
        ::GetWindowRect(child, &rect);
        ::MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&rect), 2);
        size.cx = std::max(size.cx, rect.right + margin.right);
        size.cy = std::max(size.cy, rect.bottom + margin.bottom);
    }
    return size;
}

// Leaves `on` untouched when the page does not hold the name.
bool COptionPage::heldValue(const std::string& optionName, bool& on) const {
    const auto found = values_.find(optionName);
    if (found == values_.end()) return false;
    on = found->second;
    return true;
}

bool COptionPage::value(const std::string& optionName) const {
    const auto found = values_.find(optionName);
    return found != values_.end() && found->second;
}

// Names the page does not hold are ignored, so no entry is ever added here.
void COptionPage::setValue(const std::string& optionName, bool on) {
    const auto found = values_.find(optionName);
    if (found != values_.end()) found->second = on;
}

// 0 when no option of that name exists.
int COptionPage::controlOf(const std::string& optionName) const {
    const OptionRef* option = findOption(optionName);
    return option ? option->controlId : 0;
}

// Only sets values to true, and only for shares of this template; names outside the page fall
// through setValue.
void COptionPage::TickQuickSelectShare() {
    for (const QuickSelectShare& share : quickSelectSet())
        if (share.dialogId == templateId())
            for (const char* name : share.optionNames)
                setValue(name, true);
}

// The values must be shown before Apply, because Apply reads the boxes; otherwise the old box
// states would overwrite the ticks.
void COptionPage::SelectShareAndApply() {
    TickQuickSelectShare();
    ShowValues();
    Apply();
}

void COptionPage::LoadValues() {
    for (auto& [name, on] : values_)
        on = isOn(options_, *findOption(name));
}

void COptionPage::ShowValues() const {
    for (const auto& [name, on] : values_)
        ::CheckDlgButton(handle(), controlOf(name), on ? BST_CHECKED : BST_UNCHECKED);
}

// Any state other than checked, including indeterminate, reads as false.
void COptionPage::ReadValues() {
    for (auto& [name, on] : values_)
        on = ::IsDlgButtonChecked(handle(), controlOf(name)) == BST_CHECKED;
}

void COptionPage::WriteValues() {
    for (const auto& [name, on] : values_)
        setOn(options_, *findOption(name), on);
}

// Only nonzero button ids are touched; pages without Apply or Reset skip them.
void COptionPage::MarkDirty() {
    dirty_ = true;
    if (layout_.applyId) Window(GetItem(layout_.applyId)).Enable(true);
    if (layout_.resetId) Window(GetItem(layout_.resetId)).Enable(true);
}

void COptionPage::SetApplied() {
    dirty_ = false;
    if (layout_.applyId) Window(GetItem(layout_.applyId)).Enable(false);
    if (layout_.resetId) Window(GetItem(layout_.resetId)).Enable(false);
}

// Boxes go to page values, page values go to the option set, and then the page counts as applied.
void COptionPage::Apply() {
    ReadValues();
    WriteValues();
    SetApplied();
}

void COptionPage::Reset() {
    LoadValues();
    ShowValues();
    SetApplied();
}

void COptionPage::OnCheckBox(int) {
    MarkDirty();
}

// Selects all of the rich-edit note, applies blue text with bold, italic and underline turned off
// (their effect bits are zero), then collapses the selection, disables the note and hides it.
void COptionPage::StyleAndHideNote() const {
    Window note(GetItem(IDC_PAGE_NOTE));
    if (!note) return;
    note.Send(EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(::GetSysColor(COLOR_BTNFACE)));
    CHARFORMATW format = {};
    format.cbSize = sizeof format;
    format.dwMask = CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
    format.crTextColor = RGB(0, 0, 255);
    note.Send(EM_SETSEL, 0, -1);
    note.Send(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    note.Send(EM_SETSEL, 0, 0);
    note.Enable(false);
    note.Show(SW_HIDE);
}

// Refusing either question ends the run with nothing cleared. The reset question comes before the
// clear question, and programs are closed before the tasks run.
void COptionPage::RunPageClear(const ClearSteps& steps) {
    if (steps.resetDirtyFirst && dirty_) {
        if (!AskYesNo(handle(), "Warning", "", kResetQuestion, IDI_ASK)) return;
        Reset();
    }
    if (steps.askBeforeClearing && !AskYesNo(handle(), "Warning", "", kClearQuestion, IDI_ASK)) return;
    if (steps.closePrograms) steps.closePrograms();
    if (steps.runTasks) steps.runTasks();
    if (options_.general.confirmAfterClear) ShowMessage(handle(), "Confirmation", "", "Done", IDI_MESSAGE);
}

// The order matters: values are shown before the note is hidden, and OnOpen runs before the size
// is measured, so that controls it shows are counted.
bool COptionPage::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message == WM_INITDIALOG) {
        LoadValues();
        ShowValues();
        SetApplied();
        StyleAndHideNote();
        OnOpen();
        preferredSize_ = MeasureControls();
        result = TRUE;
        return true;
    }
    // Only button clicks are handled; everything else returns false so the default processing
    // runs.
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return false;
    const int id = LOWORD(wParam);
    result = 0;
    // Enter and Esc inside a page do nothing.
    if (id == IDOK || id == IDCANCEL) return true;
    if (layout_.applyId && id == layout_.applyId) {
        Apply();
        return true;
    }
    if (layout_.resetId && id == layout_.resetId) {
        Reset();
        return true;
    }
    // Only the page's own option boxes mark it dirty; unknown ids are left unhandled.
    for (const auto& entry : values_) {
        if (controlOf(entry.first) == id) {
            OnCheckBox(id);
            return true;
        }
    }
    return false;
}

// Pages are tried in vector order and the first that holds the name wins. An unknown name is
// false.
bool PageGates::isOn(const std::string& optionName) const {
    for (const COptionPage* page : pages_) {
        bool on = false;
        if (page->heldValue(optionName, on)) return on;
    }
    const OptionRef* option = findOption(optionName);
    return option && ::isOn(options_, *option);
}
