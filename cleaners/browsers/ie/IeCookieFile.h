// Internet Explorer's cookie files ("user@host[1].txt" in the Cookies folder): records of nine
// lines (name, value, host and path, flags, expiry and creation times in two halves each) ending
// with a line "*".
#pragma once

#include "cleaners/browsers/CookieFileFilter.h"

#include <string_view>

// The records of the hosts `keep` keeps, each byte for byte; the file is unreadable when anything
// in it is not a whole record.
CookieFileFilter filterIeCookieFile(std::string_view bytes, const CookieKeepList& keep);
