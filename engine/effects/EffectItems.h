// The report items of each kind of effect, made alike by the clean and the preview, and the
// registry reads both need to describe a key before it goes.
#pragma once

#include "engine/effects/EffectReport.h"

#include <windows.h>

#include <cstdint>
#include <string>

struct KeyTreeSize {
    std::uint64_t keys = 0;   // the key itself and every key below it; 0 when it is missing
    std::uint64_t values = 0; // the values of all of them
};

// Counted in the default view.
KeyTreeSize keyTreeSize(HKEY root, const std::string& subKey);
bool registryValueExists(HKEY root, const std::string& subKey, const std::string& valueName);

EffectItem fileItem(const std::string& path, std::uint64_t size);
EffectItem linkItem(const std::string& path);
EffectItem folderItem(const std::string& path);
EffectItem containerDataItem(const std::string& path, std::uint64_t length);
EffectItem keyItem(HKEY root, const std::string& subKey, const KeyTreeSize& size);
EffectItem valueItem(HKEY root, const std::string& subKey, const std::string& valueName);
EffectItem cacheEntryItem(const std::string& sourceUrl);
EffectItem urlHistoryItem();
EffectItem rowsItem(const std::string& database, const std::string& table, std::uint64_t rows);
EffectItem compactItem(const std::string& database, std::uint64_t freeBytes);
EffectItem textEditItem(const std::string& path, std::uint64_t bytesCut);
EffectItem recycleBinItem(std::uint64_t items, std::uint64_t bytes);
EffectItem shellRecentDocumentsItem();
EffectItem clipboardItem();

// Why a file larger than a whole-file read may take stays.
std::string tooLargeToReadText();
