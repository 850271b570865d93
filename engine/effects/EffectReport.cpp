/*
 * Collects the effect items per option, drops repeats, keeps running totals and renders it all as
 * text. beginOption selects or creates the current option's list. add sends cookie hosts to
 * addHost, drops registry items inside a key tree already listed, drops any item whose kind and
 * path were seen before, records key trees, then appends and totals the item. seen_ and keyTrees_
 * span all options, so what one option listed is not listed again by a later one; clear resets all
 * of it. reportRows orders the options by the naming's place, and reportText renders them.
 */
#include "engine/effects/EffectReport.h"

#include "options/PlainText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// Joins the kind's number and the path, so the same path as a file and as a folder stay distinct;
// a Key "HKCU\Software\X" gives "2:hkcu\software\x".
std::string seenKey(const EffectItem& item, std::size_t option) {
    const bool registry = item.kind == EffectKind::Key || item.kind == EffectKind::Value;
    // Registry paths compare without regard to case, as the registry does.
    std::string key =
        std::to_string(static_cast<int>(item.kind)) + ":" + (registry ? lowerAscii(item.what) : item.what);
    // What stays of a task that names no path ("the rest of this task") stays of each option.
    if (item.kind == EffectKind::Other && item.staying()) key += ":" + std::to_string(option);
    return key;
}

// Adds "N one" or "N many" only for a nonzero count, with ", " before it unless the text is empty:
// 1 file, then 3 keys, gives "1 file, 3 keys".
void appendFigure(std::string& text, std::uint64_t count, const char* one, const char* many) {
    if (count == 0) return;
    if (!text.empty()) text += ", ";
    text += std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

// A staying item counts only in stayed, whatever its kind.
void EffectTotals::add(const EffectItem& item) {
    if (item.staying()) {
        ++stayed;
        return;
    }
    switch (item.kind) {
    case EffectKind::File:
        ++files;
        fileBytes += item.bytes;
        break;
    case EffectKind::Folder:
        ++folders;
        break;
    case EffectKind::Key:
        // A key tree adds every key and value counted in it, e.g. count 4 and values 7.
        keys += item.count;
        values += item.values;
        break;
    case EffectKind::Value:
        values += item.count;
        break;
    case EffectKind::DatabaseRows:
        rows += item.count;
        break;
    case EffectKind::CacheEntry:
        cacheEntries += item.count;
        break;
    case EffectKind::TextEdit:
    case EffectKind::Other:
        others += item.count;
        break;
    // Hosts are listed for the user and counted in no figure.
    case EffectKind::CookieHost:
        break;
    }
}

void EffectTotals::add(const EffectTotals& more) {
    files += more.files;
    fileBytes += more.fileBytes;
    folders += more.folders;
    keys += more.keys;
    values += more.values;
    rows += more.rows;
    cacheEntries += more.cacheEntries;
    others += more.others;
    stayed += more.stayed;
}

// fileBytes is not tested.
bool EffectTotals::empty() const {
    return files == 0 && folders == 0 && keys == 0 && values == 0 && rows == 0 && cacheEntries == 0 &&
           others == 0 && stayed == 0;
}

// A linear search by name; when found, current_ stays at that index and the list continues.
// Otherwise the loop leaves current_ at options_.size(), which is exactly the index of the entry
// pushed next.
void EffectReport::beginOption(const std::string& option) {
    for (current_ = 0; current_ < options_.size(); ++current_)
        if (options_[current_].option == option) return;
    options_.push_back(OptionEffects{option, {}, {}});
}

void EffectReport::add(const EffectItem& item) {
    if (item.kind == EffectKind::CookieHost) {
        addHost(item);
        return;
    }
    if (item.kind == EffectKind::Key || item.kind == EffectKind::Value) {
        // A key or value inside a tree already listed goes with that tree.
        const std::string path = lowerAscii(item.what);
        for (std::size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 1))
            if (keyTrees_.count(path.substr(0, at))) return;
        if (item.kind == EffectKind::Key && keyTrees_.count(path)) return;
    }
    // An item added before any beginOption goes to an option with an empty name.
    if (options_.empty()) beginOption(std::string());
    // A repeat is dropped before anything is recorded, so totals and itemCount_ stay unchanged.
    if (!seen_.insert(seenKey(item, current_)).second) return;
    // A tree is recorded only once it passes the repeat test, so the nesting tests and listedBelow
    // see it once.
    if (item.kind == EffectKind::Key) keyTrees_[lowerAscii(item.what)] = {item.count, item.values};
    OptionEffects& option = options_[current_];
    option.items.push_back(item);
    option.totals.add(item);
    ++itemCount_;
}

// Hosts bypass seen_: they merge into the current option's first host item with the same name and
// kept flag, summing cookies and site data, so one host can be listed once as kept and once as
// removed. They touch no totals, but itemCount_ counts them.
void EffectReport::addHost(const EffectItem& item) {
    if (options_.empty()) beginOption(std::string());
    OptionEffects& option = options_[current_];
    for (EffectItem& listed : option.items)
        if (listed.kind == EffectKind::CookieHost && listed.what == item.what && listed.kept == item.kept) {
            listed.count += item.count;
            listed.values += item.values;
            return;
        }
    option.items.push_back(item);
    ++itemCount_;
}

// The probe has no stays text, so its key never carries an option index.
bool EffectReport::contains(EffectKind kind, const std::string& what) const {
    EffectItem item;
    item.kind = kind;
    item.what = what;
    return seen_.count(seenKey(item, current_)) != 0;
}

void EffectReport::clear() {
    options_.clear();
    seen_.clear();
    keyTrees_.clear();
    current_ = 0;
    itemCount_ = 0;
}

// keyTrees_ is ordered, so lower_bound on "path\" lands on the first tree inside it, and the loop
// runs while that prefix matches. The trailing backslash keeps "...\xy" out of "...\x" and leaves
// out the key itself.
void EffectReport::listedBelow(const std::string& keyPath, std::uint64_t& keys, std::uint64_t& values) const {
    keys = values = 0;
    const std::string inside = lowerAscii(keyPath) + "\\";
    for (auto at = keyTrees_.lower_bound(inside);
         at != keyTrees_.end() && at->first.compare(0, inside.size(), inside) == 0; ++at) {
        keys += at->second.first;
        values += at->second.second;
    }
}

EffectTotals EffectReport::total() const {
    EffectTotals totals;
    for (const OptionEffects& option : options_)
        totals.add(option.totals);
    return totals;
}

// Below 1024 bytes the count is exact. Above that it divides by 1024 until the value is under 1024
// or it reaches TB, printing one decimal: 3,565,158 bytes gives 3481.6 KB, then "3.4 MB".
std::string describeBytes(std::uint64_t bytes) {
    if (bytes < 1024) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    static const char* const kUnits[] = {"KB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes) / 1024.0;
    std::size_t unit = 0;
    while (value >= 1024.0 && unit + 1 < sizeof(kUnits) / sizeof(kUnits[0])) {
        value /= 1024.0;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", value, kUnits[unit]);
    return text;
}

std::string describeTotals(const EffectTotals& totals) {
    std::string text;
    appendFigure(text, totals.files, "file", "files");
    // The size follows the file count directly: 12 files of 3,565,158 bytes and 1 key give "12
    // files (3.4 MB), 1 registry key".
    if (totals.files != 0) text += " (" + describeBytes(totals.fileBytes) + ")";
    appendFigure(text, totals.folders, "folder", "folders");
    appendFigure(text, totals.keys, "registry key", "registry keys");
    appendFigure(text, totals.values, "registry value", "registry values");
    appendFigure(text, totals.rows, "database row", "database rows");
    appendFigure(text, totals.cacheEntries, "cache entry", "cache entries");
    appendFigure(text, totals.others, "other item", "other items");
    appendFigure(text, totals.stayed, "item stays (not removed)", "items stay (not removed)");
    return text.empty() ? "nothing" : text;
}

// Builds the figures for the kind; an Other item shows bytes only when they are nonzero. A staying
// item gets its reason and "stays": "C:\a.dat (32.0 KB, in use, stays)". With no figures, only the
// text is shown.
std::string describeItem(const EffectItem& item) {
    std::string figures;
    switch (item.kind) {
    case EffectKind::File:
        figures = describeBytes(item.bytes);
        break;
    case EffectKind::Folder:
        figures = "folder";
        break;
    case EffectKind::Key:
        appendFigure(figures, item.count, "key", "keys");
        appendFigure(figures, item.values, "value", "values");
        break;
    case EffectKind::Value:
        figures = "value";
        break;
    case EffectKind::DatabaseRows:
        appendFigure(figures, item.count, "row", "rows");
        break;
    case EffectKind::CacheEntry:
        figures = "cache entry";
        break;
    case EffectKind::TextEdit:
        figures = describeBytes(item.bytes) + " of text";
        break;
    case EffectKind::Other:
        if (item.bytes != 0) figures = describeBytes(item.bytes);
        break;
    case EffectKind::CookieHost:
        appendFigure(figures, item.count, "cookie", "cookies");
        appendFigure(figures, item.values, "site data entry", "site data entries");
        if (item.kept) figures += figures.empty() ? "kept" : ", kept";
        break;
    }
    if (item.staying()) figures += (figures.empty() ? "" : ", ") + item.stays + ", stays";
    return figures.empty() ? item.what : item.what + " (" + figures + ")";
}

const char kPreviewReportHeading[] =
    "What a clean of the selected items would remove (nothing has been changed):";
const char kLastCleanReportHeading[] = "What the last clean removed:";

// Options without items get no row; each row keeps its index into options(). A stable sort of
// indices by place keeps the run order among equal places: places 3, 1, 3 give the order 1, 0, 2.
std::vector<ReportRow> reportRows(const EffectReport& report, const OptionNaming& naming) {
    std::vector<ReportRow> rows;
    std::vector<int> places;
    const std::vector<OptionEffects>& options = report.options();
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i].items.empty()) continue;
        rows.push_back({naming.name(options[i].option), i});
        places.push_back(naming.place(options[i].option));
    }
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return places[a] < places[b]; });
    std::vector<ReportRow> sorted;
    sorted.reserve(rows.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(rows[i]));
    return sorted;
}

// The heading and a blank line, then each row's totals with its items indented four spaces below,
// then a blank line and the grand total.
std::string reportText(const EffectReport& report, const std::string& heading, const OptionNaming& naming) {
    std::string text = heading + "\r\n\r\n";
    for (const ReportRow& row : reportRows(report, naming)) {
        const OptionEffects& option = report.options()[row.option];
        text += row.name + ": " + describeTotals(option.totals) + "\r\n";
        for (const EffectItem& item : option.items)
            text += "    " + describeItem(item) + "\r\n";
    }
    text += "\r\nTotal: " + describeTotals(report.total()) + "\r\n";
    return text;
}
