// The Settings page: Auto Run, invisible mode, the password, clearing at start and exit, the
// clipboard after paste, the scheduler and the hot keys. Its Apply acts at once: it starts or stops
// the main window's scheduler timer, registers the hot keys, writes or deletes AutoRun.inf and
// saves the settings.
#pragma once

#include "pages/OptionPage.h"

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
    void OnEditChange(int editId);
    void WriteAutoRun() const;
    void ApplyHotKeys();

    bool passwordEdited_ = false;
    bool schedulerRunning_ = false;
    bool loading_ = false; // texts set by the page itself are no edits of the user
};
