/*
 * Drives the shredder page. The show-progress box is enabled only while shredding is on and
 * follows it when shredding is toggled. Apply lets the base page store the values, then saves the
 * settings.
 */
#include "pages/ShredderPage.h"

#include "options/SettingsFile.h"
#include "framework/boxes/MessageBoxes.h"
#include "pages/ShredderPageIds.h"

namespace {

const char kShred[] = "shredder.shred";
const char kShowProgress[] = "shredder.showProgress";
const char kProgressOffQuestion[] =
    "Files shredding takes some time, depending on shredding files number and size.\n"
    "If you turn 'Show files shredding progress' off, you won't be able to stop shredding if necessary.\n"
    "Are you sure you want to turn 'Show files shredding progress' off?";

} // namespace

CWindowShredder::CWindowShredder(const PageContext& context)
    : COptionPage(context, {IDD_PAGE_SHREDDER, IDC_SHREDDER_APPLY, IDC_SHREDDER_RESET}) {}

void CWindowShredder::EnableProgressBox() const {
    Window(GetItem(controlOf(kShowProgress))).Enable(value(kShred));
}

void CWindowShredder::OnOpen() {
    EnableProgressBox();
}

void CWindowShredder::OnCheckBox(int controlId) {
    ReadValues();
    if (controlId == controlOf(kShred)) {
        // The progress window follows shredding: on with it, off with it.
        setValue(kShowProgress, value(kShred));
        EnableProgressBox();
        ShowValues();
        MarkDirty();
        return;
    }
    // Any other box reaches this point. Unchecking progress asks first, and a No reloads the
    // stored values, which also drops every other unapplied change and clears the dirty mark.
    if (!value(kShowProgress) && !AskYesNo(handle(), "Warning", "", kProgressOffQuestion, IDI_ASK)) {
        Reset();
        return;
    }
    MarkDirty();
}

void CWindowShredder::Apply() {
    COptionPage::Apply();
    saveSettings(options_);
}

void CWindowShredder::Reset() {
    LoadValues();
    EnableProgressBox();
    ShowValues();
    SetApplied();
}
