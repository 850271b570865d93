/*
 * Binds each of four browsers' "User Data" folders to the four shared Chromium clearing routines,
 * giving one task per browser and option. The browsers differ only in the folder passed, so what
 * is removed from each profile is decided once, in the shared routines.
 */
#include "cleaners/browsers/ChromeTasks.h"

#include "cleaners/browsers/ChromiumProfiles.h"
#include "cleaners/browsers/ChromiumTasks.h"

// clang-format off
void chromeHistory(Cleaner& cleaner) { clearChromiumHistory(cleaner, kChromeUserData); }
void chromeCache(Cleaner& cleaner) { clearChromiumCache(cleaner, kChromeUserData); }
void chromeCookies(Cleaner& cleaner) { clearChromiumCookies(cleaner, kChromeUserData); }
void chromePasswords(Cleaner& cleaner) { clearChromiumPasswords(cleaner, kChromeUserData); }

// Edge runs the same routines as Chrome; only the folder below the local application data changes.
void edgeHistory(Cleaner& cleaner) { clearChromiumHistory(cleaner, kEdgeUserData); }
void edgeCache(Cleaner& cleaner) { clearChromiumCache(cleaner, kEdgeUserData); }
void edgeCookies(Cleaner& cleaner) { clearChromiumCookies(cleaner, kEdgeUserData); }
void edgePasswords(Cleaner& cleaner) { clearChromiumPasswords(cleaner, kEdgeUserData); }

// Brave, like Edge, differs from Chrome only in kBraveUserData.
void braveHistory(Cleaner& cleaner) { clearChromiumHistory(cleaner, kBraveUserData); }
void braveCache(Cleaner& cleaner) { clearChromiumCache(cleaner, kBraveUserData); }
void braveCookies(Cleaner& cleaner) { clearChromiumCookies(cleaner, kBraveUserData); }
void bravePasswords(Cleaner& cleaner) { clearChromiumPasswords(cleaner, kBraveUserData); }

// Vivaldi, the last browser, also only swaps in its own folder.
void vivaldiHistory(Cleaner& cleaner) { clearChromiumHistory(cleaner, kVivaldiUserData); }
void vivaldiCache(Cleaner& cleaner) { clearChromiumCache(cleaner, kVivaldiUserData); }
void vivaldiCookies(Cleaner& cleaner) { clearChromiumCookies(cleaner, kVivaldiUserData); }
void vivaldiPasswords(Cleaner& cleaner) { clearChromiumPasswords(cleaner, kVivaldiUserData); }
// clang-format on
