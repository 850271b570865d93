#include "engine/platform/UrlHistory.h"

#include <windows.h>
#include <objbase.h>
#include <shlguid.h>
#include <urlhist.h>

bool clearUrlHistory() {
    // Neither the clean's worker thread nor the user-interface thread initialises COM for the
    // tasks, and without it the step would silently do nothing. On a thread that has COM already
    // this only adds a reference, removed again below; in the other threading model it fails
    // harmlessly and the thread's own COM serves.
    const HRESULT initialised = ::CoInitialize(nullptr);
    IUrlHistoryStg2* history = nullptr;
    const bool created =
        SUCCEEDED(::CoCreateInstance(CLSID_CUrlHistory, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
                                     IID_IUrlHistoryStg2, reinterpret_cast<void**>(&history))) &&
        history;
    if (created) {
        history->ClearHistory();
        history->Release();
    }
    if (SUCCEEDED(initialised)) ::CoUninitialize();
    return created;
}
