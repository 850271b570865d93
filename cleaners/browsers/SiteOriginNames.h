// The host of a web origin as the browsers name their per-site data; nothing for any other origin
// (an extension's, a file's, the browser's own pages), whose data no cookies task takes. Hosts
// come lower case and may be no host name (an address in brackets): such a host is never kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// A folder under Firefox's "storage\default": "https+++mail.example.com",
// "https+++example.com+8080", "http+++example.com^userContextId=2"; never "moz-extension+++...".
std::optional<std::string> hostOfFirefoxOriginFolder(std::string_view name);

// A Chromium origin identifier, "https_mail.example.com_0", or an entry named after one with
// one of the suffixes of its IndexedDB folders (".indexeddb.leveldb", ".indexeddb.blob");
// never "chrome-extension_...".
std::optional<std::string> hostOfChromiumOrigin(std::string_view name);

// Firefox's DOM storage key, "moc.elpmaxe.:https:443" (the reversed host, the scheme, the port).
std::optional<std::string> hostOfReversedOriginKey(std::string_view key);
