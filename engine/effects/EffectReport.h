// What a clean removed, or what a preview found it would remove: one list of items per option, in
// the order the options ran. Plain data, shared by the clean and the preview.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// A CookieHost item names a host whose cookies or site data a cookies option removes, or keeps (the
// keep list): it is listed for the user and counted in no figure (what goes of it is counted by the
// rows, files and entries it leaves as).
enum class EffectKind { File, Folder, Key, Value, DatabaseRows, CacheEntry, TextEdit, Other, CookieHost };

struct EffectItem {
    EffectKind kind = EffectKind::Other;
    // A full path; a registry key as "HKCU\...", a value as "HKCU\...\ : name"; a database as
    // its path followed by " : table"; a cache entry's address; a description for other items.
    std::string what;
    std::uint64_t bytes = 0;  // a file's size; what a text edit cuts out; the Recycle Bin's size
    std::uint64_t count = 1;  // keys in a key tree; rows of a database table; items in the Recycle Bin;
                              // a host's cookies
    std::uint64_t values = 0; // values inside a key tree; a host's site data entries
    // Why it stays, when it does: "in use" (the preview's word for what its program holds open),
    // "access refused", "path too long", "refused: <why>" ... Empty for what is (or would be)
    // removed. An item that stays is counted in no figure but `stayed`.
    std::string stays;
    bool staying() const { return !stays.empty(); }
    // A host the keep list keeps.
    bool kept = false;
};

struct EffectTotals {
    std::uint64_t files = 0;
    std::uint64_t fileBytes = 0;
    std::uint64_t folders = 0;
    std::uint64_t keys = 0;
    std::uint64_t values = 0;
    std::uint64_t rows = 0;
    std::uint64_t cacheEntries = 0;
    std::uint64_t others = 0;
    std::uint64_t stayed = 0;

    void add(const EffectItem& item);
    void add(const EffectTotals& more);
    bool empty() const;
};

struct OptionEffects {
    std::string option; // "ie.history", or the description of a direct action
    std::vector<EffectItem> items;
    EffectTotals totals;
};

class EffectReport {
  public:
    // Items added from now on belong to this option (a second start of the same option continues
    // its list).
    void beginOption(const std::string& option);
    // Adds the item to the current option. A path already listed (by this option or an earlier
    // one) is not listed again, nor is a key inside a key tree already listed: the clean removes
    // each thing once. A host listed again by the same option adds its counts to its first item.
    void add(const EffectItem& item);
    bool contains(EffectKind kind, const std::string& what) const;
    // The keys and values of the key trees listed so far below this key (not the key itself).
    void listedBelow(const std::string& keyPath, std::uint64_t& keys, std::uint64_t& values) const;
    void clear();

    const std::vector<OptionEffects>& options() const { return options_; }
    EffectTotals total() const;
    std::uint64_t itemCount() const { return itemCount_; }

  private:
    void addHost(const EffectItem& item);

    std::vector<OptionEffects> options_;
    std::set<std::string> seen_; // kind and path of every item listed so far
    // The key trees listed so far by lower-case path, with their keys and values.
    std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> keyTrees_;
    std::size_t current_ = 0;
    std::uint64_t itemCount_ = 0;
};

// "12 files (3.4 MB)", "1 key, 3 values" ...: the figures that are not zero, joined by ", ";
// "nothing" when all are.
std::string describeTotals(const EffectTotals& totals);
// "512 bytes", "3.4 KB", "12.0 MB", "1.2 GB".
std::string describeBytes(std::uint64_t bytes);
// One line per item: what it is and its figures ("C:\...\index.dat (32.0 KB, locked)").
std::string describeItem(const EffectItem& item);
// The first lines of a preview's report and of a clean's, in the Preview window and from the
// command line alike.
extern const char kPreviewReportHeading[];
extern const char kLastCleanReportHeading[];
// How a report names its options for the user (the page, then the box's label) and where each
// goes: options sort by `place`, those with the same place keep the order they ran in.
class OptionNaming {
  public:
    virtual ~OptionNaming() = default;
    virtual std::string name(const std::string& option) const = 0;
    virtual int place(const std::string& option) const = 0;
};

// One row of a report: an option that holds items, by its index in `options()`.
struct ReportRow {
    std::string name;
    std::size_t option;
};
// The report's rows, named and ordered for the user; the same in the window and in the text.
std::vector<ReportRow> reportRows(const EffectReport& report, const OptionNaming& naming);
// The whole report as text: each row with its figures and its items indented below it, then
// the total line. CRLF line ends.
std::string reportText(const EffectReport& report, const std::string& heading, const OptionNaming& naming);
