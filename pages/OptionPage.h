// What every option page shares: a modeless child dialog with a working copy of its check-box
// options (the page values), the unapplied-changes flag behind Apply and Reset, inert OK and
// CANCEL buttons and the hidden note.
#pragma once

#include "engine/run/TaskTable.h"
#include "framework/Dialog.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class Cleaner;
class ProcessGuard;
struct OptionSet;

// What a page takes when it is created.
struct PageContext {
    OptionSet& options;
    Cleaner& cleaner;
    HWND mainWindow;
    // The check-box values as the pages hold them (the option set where no page holds one).
    const GateValues& heldValues;
    // Asks the user to close browsers and Skype before a page clears their data.
    ProcessGuard& guard;
};

class COptionPage : public Dialog {
  public:
    struct Layout {
        int templateId;
        int applyId, resetId; // 0 for a page without them
    };
    COptionPage(const PageContext& context, const Layout& layout);

    int templateId() const { return layout_.templateId; }
    // The page's template size, or the room its shown controls take with the dialog's margin to the
    // right and below where that is more: measured once it is made, so that it follows the font and
    // the system's DPI.
    SIZE preferredSize() const { return preferredSize_; }
    bool dirty() const { return dirty_; }

    virtual void Apply();
    virtual void Reset();
    // False for pages without a quick-select share.
    virtual bool QuickSelect() { return false; }
    // The page value of one of its check-box options; false when the page does not hold it.
    bool heldValue(const std::string& optionName, bool& on) const;

  protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    virtual void OnOpen() {}
    // A click on one of the page's option check boxes; by default it marks the page dirty.
    virtual void OnCheckBox(int controlId);

    void MarkDirty();
    void SetApplied(); // dirty 0, Apply and Reset disabled
    void LoadValues(); // option set -> page values
    void ShowValues() const;
    void ReadValues();
    void WriteValues(); // page values -> option set
    bool value(const std::string& optionName) const;
    void setValue(const std::string& optionName, bool on);
    int controlOf(const std::string& optionName) const;
    // Sets the page values of the page's share of quick select (the controls are not refreshed).
    void TickQuickSelectShare();
    // The usual quick select: the share ticked, shown and applied.
    void SelectShareAndApply();

    // The page's own clean (its CLEAR button): the questions, then the tasks, then "Done".
    struct ClearSteps {
        bool resetDirtyFirst;   // ask to reset unapplied changes first
        bool askBeforeClearing; // "Are you sure you want to clear select items?"
        std::function<void()> closePrograms;
        std::function<void()> runTasks;
    };
    void RunPageClear(const ClearSteps& steps);

    OptionSet& options_;
    Cleaner& cleaner_;
    HWND mainWindow_;
    const GateValues& heldValues_;
    ProcessGuard& guard_;

  private:
    void StyleAndHideNote() const;
    // Measured before any window a page adds later (the help viewer) that follows the page's size.
    SIZE MeasureControls() const;

    Layout layout_;
    bool dirty_ = false;
    SIZE preferredSize_ = {0, 0};
    std::map<std::string, bool> values_; // the page's check-box options by name
};

// The held values of a set of pages, falling back to the option set for options no page holds.
class PageGates : public GateValues {
  public:
    PageGates(const OptionSet& options, const std::vector<COptionPage*>& pages)
        : options_(options), pages_(pages) {}
    bool isOn(const std::string& optionName) const override;

  private:
    const OptionSet& options_;
    const std::vector<COptionPage*>& pages_;
};
