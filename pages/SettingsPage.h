// The Settings page: Auto Run, invisible mode, the password, clearing at start and exit, the
// clipboard after paste, the scheduler and the hot keys. Its Apply acts at once: it starts or stops
// the main window's scheduler timer, registers the hot keys, writes or deletes AutoRun.inf and
// saves the settings.
#pragma once

#include "pages/OptionPage.h"
#include "pages/SettingsPageIds.h"

#include <cstdint>

// The main window's timer that runs the scheduled clean.
const UINT_PTR kSchedulerTimerId = 11;

// Withdraws the main window's hot key of this id, then registers the key of the word, if any.
// The system's refusal (another program owns the key) is not reported.
void registerHotKey(HWND mainWindow, int id, std::uint32_t hotKeyWord);

class CWindowProxySettings : public COptionPage {
  public:
    explicit CWindowProxySettings(const PageContext& context);

    void Apply() override;
    void Reset() override;
    bool QuickSelect() override;
    // Start-up armed (or did not arm) the scheduler timer.
    void SetSchedulerRunning(bool running) { schedulerRunning_ = running; }

  protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnOpen() override;
    void OnCheckBox(int controlId) override;

  private:
    void LoadOthers(); // the edits, spins and hot keys from the option set
    void ShowPasswordPlaceholder();
    void EnableByRules() const;
    int ReadSchedule(int editId, int maximum) const;
    void ClampSchedule(int editId, int maximum);
    // An hours or minutes edit differs from the saved schedule.
    void MarkDirtyIfScheduleChanged(int editId, int maximum, std::uint32_t saved);
    void OnPasswordChange();
    void OnHoursChange();
    void OnMinutesChange();
    void OnHoursLeft();
    void OnMinutesLeft();
    void OnHotKeyChange(int id);
    void OnRecentDocumentsClick();
    void WriteAutoRun() const;
    void ApplyHotKeys();

    bool passwordEdited_ = false;
    bool schedulerRunning_ = false;
    bool loading_ = false; // texts set by the page itself are no edits of the user

  public:
    static constexpr CommandEntry<CWindowProxySettings> kCommands[] = {
        {IDC_SETTINGS_PASSWORD, EN_CHANGE, &CWindowProxySettings::OnPasswordChange},
        {IDC_SETTINGS_CONFIRMATION, EN_CHANGE, &CWindowProxySettings::OnPasswordChange},
        {IDC_SETTINGS_HOURS, EN_CHANGE, &CWindowProxySettings::OnHoursChange},
        {IDC_SETTINGS_MINUTES, EN_CHANGE, &CWindowProxySettings::OnMinutesChange},
        {IDC_SETTINGS_HOURS, EN_KILLFOCUS, &CWindowProxySettings::OnHoursLeft},
        {IDC_SETTINGS_MINUTES, EN_KILLFOCUS, &CWindowProxySettings::OnMinutesLeft},
        {IDC_SETTINGS_RECENT_DOCUMENTS, BN_CLICKED, &CWindowProxySettings::OnRecentDocumentsClick},
    };
    // The hot-key controls report their changes as an edit does.
    static constexpr CommandRangeEntry<CWindowProxySettings> kCommandRanges[] = {
        {IDC_HOTKEY_CLEAR, IDC_HOTKEY_SHOW_BROWSERS, EN_CHANGE, &CWindowProxySettings::OnHotKeyChange},
    };
};
