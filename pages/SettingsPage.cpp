/*
 * Backs the Settings page. The base page binds the check boxes by option name; LoadOthers fills
 * the schedule edits and spins, the password pair and the hot-key controls, and Apply reads them
 * back itself. The loading_ flag marks texts the page sets on its own, so that their change
 * notices do not mark the page dirty. Apply checks the password first and returns before anything
 * is stored if it is empty or unconfirmed. Otherwise it updates the option set, the main window's
 * scheduler timer, AutoRun.inf and the registered hot keys, then saves the settings.
 */
#include "pages/SettingsPage.h"

#include "framework/File.h"
#include "framework/Utf8.h"
#include "framework/boxes/MessageBoxes.h"
#include "options/SettingsFile.h"
#include "options/SettingsRules.h"
#include "pages/SettingsPageIds.h"

#include <commctrl.h>
#include <shlwapi.h>

namespace {

// Names of the page's on/off options, as passed to value() and setValue().
const char kAutoRun[] = "settings.autoRun";
const char kInvisible[] = "settings.invisibleMode";
const char kProtect[] = "settings.passwordProtect";
const char kClearOnExit[] = "settings.clearOnExit";
const char kClearOnStart[] = "settings.clearOnStart";
const char kCtrlV[] = "settings.clearClipboardCtrlV";
const char kShiftIns[] = "settings.clearClipboardShiftIns";
const char kScheduleEnabled[] = "settings.scheduleEnabled";

const wchar_t kAutoRunFile[] = L"AutoRun.inf";

// Pairs a hot-key control with the Settings field that holds its key word, so that loading and
// applying walk the same table.
struct HotKeyControl {
    int id;
    std::uint32_t OptionSet::Settings::*word;
};
// The header's range entry reports changes only for ids from IDC_HOTKEY_CLEAR to
// IDC_HOTKEY_SHOW_BROWSERS, so every control listed here must lie in that range.
const HotKeyControl kHotKeys[] = {
    {IDC_HOTKEY_CLEAR, &OptionSet::Settings::hotKeyClear},
    {IDC_HOTKEY_MINIMIZE_ALL, &OptionSet::Settings::hotKeyMinimizeAll},
    {IDC_HOTKEY_CLOSE_BROWSERS, &OptionSet::Settings::hotKeyCloseBrowsers},
    {IDC_HOTKEY_CLOSE_AND_CLEAR, &OptionSet::Settings::hotKeyCloseAndClear},
    {IDC_HOTKEY_HIDE_BROWSERS, &OptionSet::Settings::hotKeyHideBrowsers},
    {IDC_HOTKEY_SHOW_BROWSERS, &OptionSet::Settings::hotKeyShowBrowsers},
};

// The root of the drive that holds the running program ("E:\", or "\\server\share\").
std::string autoRunPath() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    ::PathStripToRootW(path);
    std::wstring root = path;
    // PathStripToRootW keeps the backslash of "E:\" but leaves a share root as "\\server\share",
    // so one is added: that root gives "\\server\share\AutoRun.inf".
    if (!root.empty() && root.back() != L'\\') root += L'\\';
    return narrow(root + kAutoRunFile);
}

// An AutoRun.inf is a few lines: the first 64 KB tell whose it is.
const size_t kAutoRunJudgedBytes = 65536;

// Only the first kAutoRunJudgedBytes of the content are judged, and a failed read counts as not
// the program's own.
bool holdsOwnAutoRun(File& file) {
    std::string content;
    return file.readWhole(content) == File::WholeRead::read &&
           isOwnAutoRun(content.substr(0, kAutoRunJudgedBytes));
}

// An existing AutoRun.inf may be written over only when it is the program's own and has no other
// name: an empty file, another program's lines or a second name of some other file stay as they are.
bool isOwnAutoRunFile(File& file) {
    // A failing nameCount counts as foreign, as does any count other than 1.
    DWORD names = 0;
    return file.nameCount(names) && names == 1 && holdsOwnAutoRun(file);
}

const char kForeignAutoRunText[] =
    "The file \"AutoRun.inf\" at the root of this drive belongs to another program. "
    "It was left as it is.";

} // namespace

void registerHotKey(HWND mainWindow, int id, std::uint32_t hotKeyWord) {
    ::UnregisterHotKey(mainWindow, id);
    // A word with no key gives virtualKey 0, and the id then stays unregistered; this is how a
    // cleared control turns its hot key off.
    const SystemHotKey key = systemHotKey(hotKeyWord);
    if (key.virtualKey != 0) ::RegisterHotKey(mainWindow, id, key.modifiers, key.virtualKey);
}

CWindowProxySettings::CWindowProxySettings(const PageContext& context)
    : COptionPage(context, {IDD_PAGE_SETTINGS, IDC_SETTINGS_APPLY, IDC_SETTINGS_RESET}) {}

bool CWindowProxySettings::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    return dispatchMessageMap(*this, message, wParam, lParam, result) ||
           COptionPage::OnMessage(message, wParam, lParam, result);
}

void CWindowProxySettings::OnOpen() {
    SetItemText(IDC_SETTINGS_AUTO_RUN, "Auto Run");
    Window recentDocuments(GetItem(IDC_SETTINGS_RECENT_DOCUMENTS));
    recentDocuments.Show(SW_HIDE);
    recentDocuments.Enable(false);
    // Each spin is made the buddy of its edit so that its arrows step the number shown there;
    // UDM_SETRANGE takes the upper limit in the low word, so the range runs from 0 to the maximum.
    SendItemMessage(IDC_SETTINGS_HOURS_SPIN, UDM_SETBUDDY,
                    reinterpret_cast<WPARAM>(GetItem(IDC_SETTINGS_HOURS)));
    SendItemMessage(IDC_SETTINGS_MINUTES_SPIN, UDM_SETBUDDY,
                    reinterpret_cast<WPARAM>(GetItem(IDC_SETTINGS_MINUTES)));
    SendItemMessage(IDC_SETTINGS_HOURS_SPIN, UDM_SETRANGE, 0, MAKELPARAM(kMaxScheduleHours, 0));
    SendItemMessage(IDC_SETTINGS_MINUTES_SPIN, UDM_SETRANGE, 0, MAKELPARAM(kMaxScheduleMinutes, 0));
    // This overrides anything SetSchedulerRunning set before the page opened, so that value counts
    // only if it is set afterwards.
    schedulerRunning_ = false;
    LoadOthers();
    EnableByRules();
}

void CWindowProxySettings::LoadOthers() {
    // Raised for the whole load so that the EN_CHANGE notices sent by the texts set below are not
    // taken for user edits; OnHoursChange, OnPasswordChange and OnHotKeyChange all test it.
    loading_ = true;
    const OptionSet::Settings& s = options_.settings;
    SendItemMessage(IDC_SETTINGS_HOURS_SPIN, UDM_SETPOS, 0, MAKELPARAM(s.scheduleHours, 0));
    SendItemMessage(IDC_SETTINGS_MINUTES_SPIN, UDM_SETPOS, 0, MAKELPARAM(s.scheduleMinutes, 0));
    ::SetDlgItemInt(handle(), IDC_SETTINGS_HOURS, s.scheduleHours, FALSE);
    ::SetDlgItemInt(handle(), IDC_SETTINGS_MINUTES, s.scheduleMinutes, FALSE);
    for (const HotKeyControl& control : kHotKeys)
        SendItemMessage(control.id, HKM_SETHOTKEY, controlValueFromHotKeyWord(s.*control.word));
    // A freshly loaded page holds no password edit, so Apply keeps the stored hash unless the user
    // types over the placeholder.
    passwordEdited_ = false;
    ShowPasswordPlaceholder();
    loading_ = false;
}

void CWindowProxySettings::ShowPasswordPlaceholder() {
    // The flag is saved and restored rather than cleared, because LoadOthers calls this with
    // loading_ already raised.
    const bool was = loading_;
    loading_ = true;
    // With protection on, both edits show a placeholder derived from the stored hash, never the
    // password itself; with it off, both are emptied.
    const std::string shown =
        options_.settings.passwordProtect ? passwordPlaceholder(options_.settings.passwordHash) : "";
    SetItemText(IDC_SETTINGS_PASSWORD, shown);
    SetItemText(IDC_SETTINGS_CONFIRMATION, shown);
    loading_ = was;
}

void CWindowProxySettings::EnableByRules() const {
    // Reads the boxes from the dialog, so unapplied clicks count. The password edits follow the
    // protect box and the four schedule controls follow the clear-every box.
    const bool protect = ::IsDlgButtonChecked(handle(), IDC_SETTINGS_PROTECT) == BST_CHECKED;
    Window(GetItem(IDC_SETTINGS_PASSWORD)).Enable(protect);
    Window(GetItem(IDC_SETTINGS_CONFIRMATION)).Enable(protect);
    const bool every = ::IsDlgButtonChecked(handle(), IDC_SETTINGS_CLEAR_EVERY) == BST_CHECKED;
    for (int id :
         {IDC_SETTINGS_HOURS, IDC_SETTINGS_HOURS_SPIN, IDC_SETTINGS_MINUTES, IDC_SETTINGS_MINUTES_SPIN})
        Window(GetItem(id)).Enable(every);
}

void CWindowProxySettings::OnCheckBox(int controlId) {
    // Only the two boxes that gate other controls need re-enabling; every box marks the page
    // dirty.
    if (controlId == IDC_SETTINGS_PROTECT || controlId == IDC_SETTINGS_CLEAR_EVERY) EnableByRules();
    MarkDirty();
}

int CWindowProxySettings::ReadSchedule(int editId, int maximum) const {
    BOOL ok = FALSE;
    // Read as signed text. An empty or non-numeric edit sets ok to FALSE and is taken as 0 before
    // clampScheduleValue applies the maximum.
    const int value = static_cast<int>(::GetDlgItemInt(handle(), editId, &ok, TRUE));
    return clampScheduleValue(ok ? value : 0, maximum);
}

void CWindowProxySettings::ClampSchedule(int editId, int maximum) {
    const int value = ReadSchedule(editId, maximum);
    // Any edit other than the hours edit is taken for the minutes one.
    const int spinId = editId == IDC_SETTINGS_HOURS ? IDC_SETTINGS_HOURS_SPIN : IDC_SETTINGS_MINUTES_SPIN;
    BOOL ok = FALSE;
    const int shown = static_cast<int>(::GetDlgItemInt(handle(), editId, &ok, TRUE));
    SendItemMessage(spinId, UDM_SETPOS, 0, MAKELPARAM(value, 0));
    // The spin is always set, but the edit is rewritten only if its text did not parse or differs
    // from the clamped value, so a valid entry is not retyped under the cursor.
    if (!ok || shown != value) ::SetDlgItemInt(handle(), editId, static_cast<UINT>(value), FALSE);
}

void CWindowProxySettings::MarkDirtyIfScheduleChanged(int editId, int maximum, std::uint32_t saved) {
    // A value that reads back as the saved one does not mark the page, so neither the load itself
    // nor the clamping on focus loss does.
    if (!loading_ && static_cast<std::uint32_t>(ReadSchedule(editId, maximum)) != saved) MarkDirty();
}

void CWindowProxySettings::OnPasswordChange() {
    // The placeholders set by ShowPasswordPlaceholder arrive here too; skipping them keeps
    // passwordEdited_ false, so the stored hash is not replaced by the placeholder text.
    if (loading_) return;
    passwordEdited_ = true;
    MarkDirty();
}

void CWindowProxySettings::OnHoursChange() {
    MarkDirtyIfScheduleChanged(IDC_SETTINGS_HOURS, kMaxScheduleHours, options_.settings.scheduleHours);
}

void CWindowProxySettings::OnMinutesChange() {
    MarkDirtyIfScheduleChanged(IDC_SETTINGS_MINUTES, kMaxScheduleMinutes, options_.settings.scheduleMinutes);
}

void CWindowProxySettings::OnHoursLeft() {
    ClampSchedule(IDC_SETTINGS_HOURS, kMaxScheduleHours);
}

void CWindowProxySettings::OnMinutesLeft() {
    ClampSchedule(IDC_SETTINGS_MINUTES, kMaxScheduleMinutes);
}

void CWindowProxySettings::OnHotKeyChange(int) {
    if (!loading_) MarkDirty();
}

void CWindowProxySettings::OnRecentDocumentsClick() {
    MarkDirty();
}

void CWindowProxySettings::Apply() {
    // ReadValues comes first so that value() reflects the boxes as they now stand.
    ReadValues();
    const std::string password = GetItemText(IDC_SETTINGS_PASSWORD);
    const std::string confirmation = GetItemText(IDC_SETTINGS_CONFIRMATION);
    // Both checks return before anything is changed, which leaves the old settings in force and
    // the page dirty.
    if (value(kProtect)) {
        if (password.empty()) {
            ShowMessage(handle(), "Warning", "", "Password is empty. Please try again.", IDI_MESSAGE);
            return;
        }
        if (password != confirmation) {
            ShowMessage(handle(), "Warning", "", "The confirmation password is wrong. Please try again.",
                        IDI_MESSAGE);
            return;
        }
    }
    OptionSet::Settings& s = options_.settings;

    // Compared with the stored flag before it is overwritten, so the restart notice appears only
    // when the box really changed.
    if (value(kInvisible) != (s.invisibleMode != 0))
        ShowMessage(handle(), "Warning", "",
                    value(kInvisible) ? "You should restart the program to apply invisible mode"
                                      : "You should restart the program to turn off invisible mode",
                    IDI_MESSAGE);
    s.invisibleMode = value(kInvisible);
    s.autoRun = value(kAutoRun);

    // The edits are clamped in place first, so the stored values are the ones the page shows
    // afterwards.
    ClampSchedule(IDC_SETTINGS_HOURS, kMaxScheduleHours);
    ClampSchedule(IDC_SETTINGS_MINUTES, kMaxScheduleMinutes);
    const auto hours = static_cast<std::uint32_t>(ReadSchedule(IDC_SETTINGS_HOURS, kMaxScheduleHours));
    const auto minutes = static_cast<std::uint32_t>(ReadSchedule(IDC_SETTINGS_MINUTES, kMaxScheduleMinutes));
    // schedulerChange needs the old hours and minutes and whether the timer is armed, so the
    // stored fields are overwritten only after it. A stop is acted on before a start.
    const SchedulerChange change = schedulerChange(
        {value(kScheduleEnabled), hours, minutes, s.scheduleHours, s.scheduleMinutes, schedulerRunning_});
    if (change.stop) ::KillTimer(mainWindow_, kSchedulerTimerId);
    if (change.startMs) ::SetTimer(mainWindow_, kSchedulerTimerId, change.startMs, nullptr);
    schedulerRunning_ = change.runningAfter;
    s.scheduleEnabled = value(kScheduleEnabled);
    s.scheduleHours = hours;
    s.scheduleMinutes = minutes;

    s.clearOnExit = value(kClearOnExit);
    s.clearOnStart = value(kClearOnStart);

    // Stored only when either option differs, and the restart notice is then shown once for both.
    if (value(kCtrlV) != (s.clearClipboardCtrlV != 0) ||
        value(kShiftIns) != (s.clearClipboardShiftIns != 0)) {
        s.clearClipboardCtrlV = value(kCtrlV);
        s.clearClipboardShiftIns = value(kShiftIns);
        ShowMessage(handle(), "Attention", "", "You need to restart the program to apply changes!",
                    IDI_MESSAGE);
    }

    // autoRun is already stored above, and WriteAutoRun reads the option set rather than the box.
    WriteAutoRun();

    // A new hash is set when protection is being turned on or when the user typed over the
    // placeholder; an untouched placeholder keeps the stored hash.
    if (value(kProtect) && (!s.passwordProtect || passwordEdited_)) {
        options_.setPassword(password);
        passwordEdited_ = false;
    }
    s.passwordProtect = value(kProtect);
    if (!s.passwordProtect) s.passwordHash.clear();
    // Refills both edits for the new state under loading_, so the refill itself marks nothing.
    ShowPasswordPlaceholder();

    ShowValues();
    EnableByRules();
    SetApplied();

    // saveSettings runs last so that the hot-key words stored just before are saved too.
    ApplyHotKeys();
    saveSettings(options_);
}

// With Auto Run off, deletes the file only if it holds the program's own text. With it on, creates
// the file or writes over an own one, and leaves a foreign one in place with a notice.
void CWindowProxySettings::WriteAutoRun() const {
    const std::string path = autoRunPath();
    File file;
    if (!options_.settings.autoRun) {
        // Another program's AutoRun.inf (an installer stick, a camera card) is not ours to delete.
        const bool own = file.openRead(path) && holdsOwnAutoRun(file);
        file.close();
        if (own) ::DeleteFileW(widen(path).c_str());
        return;
    }
    // Opened once to read and write, so that what is judged is what gets written over.
    bool existed = false;
    // openOrCreate reports whether the file was already there; a file just created is written
    // without being judged.
    if (!file.openOrCreate(path, existed)) {
        ::MessageBoxW(handle(), L"Couldn't create the file \"AutoRun.inf\"!", L"Quillonvastrene Portable",
                      MB_OK);
        return;
    }
    if (existed && !isOwnAutoRunFile(file)) {
        file.close();
        ShowMessage(handle(), "Warning", "", kForeignAutoRunText, IDI_MESSAGE);
        return;
    }
    const std::string& text = autoRunText();
    const bool written =
        file.seek(0) && file.write(text.data(), static_cast<DWORD>(text.size())) && file.truncate();
    file.close();
    if (!written)
        ::MessageBoxW(handle(), L"Couldn't create the file \"AutoRun.inf\"!", L"Quillonvastrene Portable",
                      MB_OK);
}

void CWindowProxySettings::ApplyHotKeys() {
    for (const HotKeyControl& control : kHotKeys) {
        // HKM_GETHOTKEY carries the key and its modifiers in the low 16 bits. Every word is
        // registered and stored even when unchanged, so a cleared control withdraws its key.
        const auto shown = static_cast<std::uint32_t>(SendItemMessage(control.id, HKM_GETHOTKEY)) & 0xFFFFu;
        const std::uint32_t word = hotKeyWordFromControl(shown);
        registerHotKey(mainWindow_, control.id, word);
        options_.settings.*control.word = word;
    }
}

void CWindowProxySettings::Reset() {
    // The base values come first, then the page's own controls, then the enabling from the
    // reloaded boxes.
    LoadValues();
    ShowValues();
    LoadOthers();
    EnableByRules();
    SetApplied();
}

bool CWindowProxySettings::QuickSelect() {
    // Unapplied clicks are kept, clear-on-exit is turned on and everything is applied at once,
    // password checks included; true is returned even when Apply stopped at those checks.
    ReadValues();
    setValue(kClearOnExit, true);
    ShowValues();
    Apply();
    return true;
}
