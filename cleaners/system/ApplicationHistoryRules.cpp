#include "cleaners/system/ApplicationHistoryRules.h"

#include <cctype>

namespace {

// Overwrites a text column before its row goes, so that the text does not linger in free pages.
const std::string kBlank = "\"" + std::string(32, ' ') + "\"";

const char* const kOfficeDialogs[] = {
    "Add Custom Dictionary",
    "Add Template",
    "Answer",
    "Attach Template",
    "Browse",
    "Create custom dictionary",
    "Change Source",
    "File New Database",
    "Insert File",
    "Insert Picture",
    "Insert Subdocument",
    "Merge Revisions",
    "Modify Location",
    "New from Existing Document",
    "Open",
    "Open Data Source",
    "Save As",
    "Save As HTML",
    "Select File to Compare With Current Document",
};
const char* const kOfficeHistories[] = {"File Name MRU", "Any Text MRU"};

struct OfficeProduct {
    const char* dialogSettings;        // below the Office key
    std::vector<const char*> ownLists; // below each Office key
    std::vector<const char*> ownKeys;  // whole keys of the current user
};

// Deletes the rows of the organizer's Files table whose 128 collection columns all pass `test`
// (joined by " and ") or any of them (" or ").
ScrubStatement filesWhere(const char* test, const char* joiner) {
    std::string joined;
    for (int n = 1; n <= 128; ++n) {
        if (n > 1) joined += joiner;
        joined += "favorite_id_" + std::to_string(n) + test;
    }
    return deleteRows("Files", joined);
}

} // namespace

std::vector<OfficeRegistryStep> officeRegistrySteps() {
    const std::string openDocument = "Common\\Open Find\\Office\\Settings\\Open Office Document\\";
    std::vector<OfficeRegistryStep> steps = {{true, openDocument + "File Name MRU"},
                                             {true, openDocument + "Any Text MRU"}};
    const OfficeProduct products[] = {
        {"Word", {"Word\\Data", "Word\\Recent Templates", "Word\\File MRU", "Word\\Place MRU"}, {}},
        {"Excel",
         {"Excel\\Recent File List", "Excel\\Recent Files", "Excel\\Recent Templates", "Excel\\File MRU",
          "Excel\\Place MRU"},
         {}},
        {"FrontPage",
         {},
         {"Software\\Microsoft\\FrontPage\\Explorer\\FrontPage Explorer\\Recent File List",
          "Software\\Microsoft\\FrontPage\\Explorer\\FrontPage Explorer\\Recent Page List",
          "Software\\Microsoft\\FrontPage\\Explorer\\FrontPage Explorer\\Recent Web List",
          "Software\\Microsoft\\FrontPage\\Explorer\\FrontPage Explorer\\Recently Created Servers",
          "Software\\Microsoft\\FrontPage\\Editor\\Recently Used URLs"}},
        {"PowerPoint",
         {"PowerPoint\\Recent File List", "PowerPoint\\Recent File", "PowerPoint\\Recent Templates",
          "PowerPoint\\File MRU", "PowerPoint\\Place MRU"},
         {}},
        {"Access", {"Access\\Settings"}, {}},
        {"Document Imaging", {"Publisher\\Recent File List"}, {}},
    };
    for (const OfficeProduct& product : products) {
        const std::string settings =
            std::string("Common\\Open Find\\Microsoft ") + product.dialogSettings + "\\Settings";
        for (const char* dialog : kOfficeDialogs)
            for (const char* history : kOfficeHistories)
                steps.push_back({true, settings + "\\" + dialog + "\\" + history});
        for (const char* list : product.ownLists)
            steps.push_back({true, list});
        for (const char* key : product.ownKeys)
            steps.push_back({false, key});
    }
    // Office 2013 and later keep the lists per program, Access, Publisher and Visio among them.
    for (const char* program : {"Access", "Publisher", "Visio"})
        for (const std::string& list : officeRecentLists())
            steps.push_back({true, std::string(program) + "\\" + list});
    steps.push_back(
        {false, "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Paint\\Recent File List"});
    steps.push_back(
        {false, "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Wordpad\\Recent File List"});
    return steps;
}

const std::vector<std::string>& officeRecentListPrograms() {
    static const std::vector<std::string> programs = {"Word",   "Excel",     "PowerPoint",
                                                      "Access", "Publisher", "Visio"};
    return programs;
}

const std::vector<std::string>& officeRecentLists() {
    static const std::vector<std::string> lists = {"File MRU", "Place MRU"};
    return lists;
}

bool isOfficeRecentShortcut(const std::string& fileName) {
    std::string lower = fileName;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string suffix = ".lnk";
    if (lower.size() <= suffix.size() ||
        lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    return lower.compare(0, 11, "welcome to ") != 0;
}

const std::vector<IniTarget>& vlcRecentTargets() {
    static const std::vector<IniTarget> targets = {
        {"RecentsMRL", ""}, {"General", "filedialog-path"}, {"OpenDialog", "netMRL"}};
    return targets;
}

const std::vector<XmlPath>& notepadPlusPlusHistories() {
    static const std::vector<XmlPath> parents = {{"NotepadPlus", "History"}, {"NotepadPlus", "FindHistory"}};
    return parents;
}

std::vector<ScrubStatement> skypeCallStatements() {
    const std::string& b = kBlank;
    return {
        overwriteRows("CallMembers", "call_name=" + b + ",identity=" + b + ",dispname=" + b +
                                         ",debuginfo=" + b + ",real_identity=" + b + ",price_per_minute=0"),
        deleteRows("CallMembers", kEveryRow),
        deleteRows("Calls", kEveryRow),
        overwriteRows("Conversations", "identity=" + b + ",displayname=" + b + ",given_displayname=" + b),
        deleteRows("Conversations", kEveryRow),
        overwriteRows("Messages", "body_xml=" + b + ",chatname=" + b + ",identities=" + b),
        deleteRows("Messages", kEveryRow),
        deleteRows("Transfers", kEveryRow),
        overwriteRows("Participants", "debuginfo=" + b + ",identity=" + b),
        deleteRows("Participants", kEveryRow),
        overwriteRows("SMSes", "price=0,target_numbers=" + b + ",body=" + b + ",reply_to_number=" + b),
        deleteRows("SMSes", kEveryRow),
    };
}

std::vector<ScrubStatement> skypeChatStatements() {
    return {deleteRows("ChatMembers", kEveryRow), deleteRows("Chats", kEveryRow)};
}

std::optional<Span> lastDialedNumbersSpan(const std::string& text) {
    const std::string openTag = "<LastDialedNumbers>";
    const std::int64_t p = findFrom(text, openTag);
    if (p <= 0) return std::nullopt;
    const std::int64_t s = p + static_cast<std::int64_t>(openTag.size());
    const std::int64_t e = findFrom(text, "</LastDialedNumbers>", s);
    if (e <= 0 || e - s <= 0) return std::nullopt;
    return Span{s, e - s, ""};
}

std::vector<ScrubStatement> acrobatHistoryStatements() {
    return {filesWhere(" ISNULL", " and "), compactFile()};
}

std::vector<ScrubStatement> acrobatCollectionsStatements() {
    return {filesWhere(" NOT NULL", " or "), compactFile(),
            overwriteRows("Favorites", "favorite_inUse=0,favorite_name=" + kBlank, "favorite_inUse=1")};
}

bool isAcrobatOrganizerName(const std::string& fileName) {
    return fileName.compare(0, 9, "Organizer") == 0;
}

std::string acrobatFolderFromAppData(const std::string& appData) {
    const std::string roaming = "Roaming";
    bool hasComponent = false;
    for (std::size_t at = appData.find(roaming); at != std::string::npos;
         at = appData.find(roaming, at + 1)) {
        const std::size_t end = at + roaming.size();
        if (at > 0 && appData[at - 1] == '\\' && (end == appData.size() || appData[end] == '\\'))
            hasComponent = true;
    }
    if (!hasComponent) return "";
    std::string folder;
    std::size_t from = 0;
    for (std::size_t at = appData.find(roaming); at != std::string::npos; at = appData.find(roaming, from)) {
        folder += appData.substr(from, at - from) + "LocalLow\\Adobe\\Acrobat";
        from = at + roaming.size();
    }
    return folder + appData.substr(from);
}

const std::vector<std::string>& googleDesktopPrograms() {
    static const std::vector<std::string> programs = {"GOOGLEDESKTOP.EXE", "GOOGLEDESKTOPCRAWL.EXE",
                                                      "GOOGLEDESKTOPINDEX.EXE"};
    return programs;
}
