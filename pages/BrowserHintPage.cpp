#include "pages/BrowserHintPage.h"

#include "pages/BrowserHintPageIds.h"
#include "pages/OptionPageIds.h"

// No Apply or Reset: its hidden buttons, like OK and CANCEL, do nothing, and it is never dirty.
CWindowProxy::CWindowProxy(const PageContext& context)
    : COptionPage(context, {IDD_PAGE_BROWSER_HINT, 0, 0}) {}

// Here the note control is the page's visible text, not the hidden note of the other pages.
void CWindowProxy::OnOpen() {
    Window note(GetItem(IDC_PAGE_NOTE));
    note.Enable(true);
    note.Show(SW_SHOW);
}
