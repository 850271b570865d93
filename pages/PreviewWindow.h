// "Preview": what a clean of the selected items would remove, collected on a worker thread while
// the window stays responsive, one row per option that expands to the exact paths, keys and
// databases; and, on request, what the last clean removed. The lists can be copied or saved.
#pragma once

#include "engine/effects/EffectReport.h"
#include "engine/preview/PreviewRun.h"
#include "framework/Dialog.h"
#include "pages/PreviewWindowIds.h"

#include <commctrl.h>

#include <memory>
#include <vector>

struct OptionSet;
class PreviewCollector;

// Posted by the worker to the window when it has finished (or stopped) collecting.
const UINT kMsgPreviewCollected = WM_APP + 17;

class CPreviewWindow : public Dialog {
  public:
    // `lastClean` is what the last clean removed; it and `naming` must outlive the window.
    CPreviewWindow(OptionSet& options, const GateValues& values, const EffectReport& lastClean,
                   const OptionNaming& naming);
    ~CPreviewWindow() override;

  protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  private:
    void OnOpen();
    LRESULT OnCollected(WPARAM, LPARAM);
    LRESULT OnTimer(WPARAM, LPARAM);
    void OnCancel();
    void OnCopy();
    void OnSave();
    void OnLastClean();
    LRESULT OnItemExpanding(NMHDR* header);
    LRESULT OnSize(WPARAM, LPARAM);
    LRESULT OnGetMinMaxInfo(WPARAM, LPARAM);
    LRESULT OnDestroy(WPARAM, LPARAM);
    void TakeAnchors();
    void Layout();
    void ShowReport(const EffectReport& report, const std::string& heading);
    std::string ReportText() const;

    OptionSet& options_;
    GateSnapshot values_;
    const EffectReport& lastClean_;
    const OptionNaming& naming_;
    // How each control follows the window's size from where the template places it.
    struct Anchor {
        int id;
        bool right, widens, down, taller; // moves right, widens, moves down, grows taller
        RECT at;                          // in the client area the template gives
    };
    std::vector<Anchor> anchors_;
    SIZE templateClient_ = {0, 0};
    SIZE smallest_ = {0, 0}; // the window's size as the template gives it: it goes no smaller
    PreviewProgress progress_;
    EffectReport preview_;
    std::unique_ptr<PreviewCollector> collector_;
    const EffectReport* shown_ = nullptr;
    std::string heading_;

  public:
    static constexpr MessageEntry<CPreviewWindow> kMessages[] = {
        {kMsgPreviewCollected, &CPreviewWindow::OnCollected},
        {WM_TIMER, &CPreviewWindow::OnTimer},
        {WM_SIZE, &CPreviewWindow::OnSize},
        {WM_GETMINMAXINFO, &CPreviewWindow::OnGetMinMaxInfo},
        {WM_DESTROY, &CPreviewWindow::OnDestroy},
    };
    static constexpr CommandEntry<CPreviewWindow> kCommands[] = {
        {IDCANCEL, BN_CLICKED, &CPreviewWindow::OnCancel},
        {IDC_PREVIEW_COPY, BN_CLICKED, &CPreviewWindow::OnCopy},
        {IDC_PREVIEW_SAVE, BN_CLICKED, &CPreviewWindow::OnSave},
        {IDC_PREVIEW_LAST_CLEAN, BN_CLICKED, &CPreviewWindow::OnLastClean},
    };
    static constexpr NotifyEntry<CPreviewWindow> kNotifies[] = {
        {IDC_PREVIEW_TREE, TVN_ITEMEXPANDINGW, &CPreviewWindow::OnItemExpanding},
    };
};
