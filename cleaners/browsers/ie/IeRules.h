// Decisions of the Internet Explorer family tasks that need no Windows API: which part of a
// Maxthon configuration is cut, which Protected Storage items go, where derived folders lie and
// what the oversized index.dat warning says.
#pragma once

#include "engine/stores/SpanRule.h"

#include <cstdint>
#include <optional>
#include <string>

// The entries of the "[typedurls]" section of a Maxthon "Config.ini": the header line and the
// line feed before the next section stay.
std::optional<Span> typedUrlsSection(const std::string& text);

// Item names of the "MSN" data type that MSN Explorer keeps its sign-in data under.
bool isSiteAddressName(const std::string& itemName);
// Whether a stored MSN item goes: site-address items are passwords, all others history.
bool msnItemIsRemoved(const std::string& itemName, bool passwordsOn, bool historyOn);

// Maxthon's files redirected into the virtual store when it runs under Program Files.
std::string maxthonVirtualStoreFolder(const std::string& appData);
// The DOM-storage folder beside the roaming application data; empty when the application-data
// path has no "Roaming" component, since the replacement would then name the application-data
// folder itself.
std::string domStorageFolder(const std::string& appData);

// The limit of in-place clearing in bytes: megabytes of a million bytes.
std::uint64_t indexDatLimit(std::uint32_t megabytes);
std::string indexDatTooLargeText(const std::string& path, std::uint64_t length);
