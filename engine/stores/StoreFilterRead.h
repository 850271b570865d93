// Reading a store for a StoreFilter (engine/stores/StoreFilter.h): the clean and the preview read
// it alike, so that both judge the same bytes.
#pragma once

#include <windows.h>

#include <string>

enum class StoreRead { read, gone, link, secondName, tooLarge, failed };

// The file's whole content. A link is not opened; a file with more than one name is not read,
// since rewriting one name would leave the removed records under the other.
StoreRead readStoreForFilter(const std::string& path, std::string& bytes, DWORD& error);

// The report's words for why a store that was not read stays; empty for `read` and `gone`.
std::string storeReadFailure(const std::string& path, StoreRead result, DWORD error);
