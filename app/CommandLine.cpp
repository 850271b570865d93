#include "app/CommandLine.h"

#include "options/PlainText.h"

#include <algorithm>
#include <cctype>

namespace {

bool isSwitch(const std::string& word) {
    return word.size() > 1 && (word[0] == '/' || word[0] == '-');
}

// Adds the keys a /select item names; false when it names none.
bool addSelected(const std::string& item, const std::vector<std::string>& keys, std::vector<bool>& chosen) {
    const std::string wanted = lowerAscii(item);
    const bool group = wanted.size() > 2 && wanted.compare(wanted.size() - 2, 2, ".*") == 0;
    const std::string scope = group ? wanted.substr(0, wanted.size() - 1) : std::string();
    bool found = false;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string key = lowerAscii(keys[i]);
        if (group ? key.compare(0, scope.size(), scope) == 0 : key == wanted) {
            chosen[i] = true;
            found = true;
        }
    }
    return found;
}

std::string parseSelection(const std::string& list, const std::vector<std::string>& keys,
                           std::vector<std::string>& selection) {
    std::vector<bool> chosen(keys.size(), false);
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        const std::string item =
            list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (item.empty()) return "/select: an empty item in \"" + list + "\"";
        if (!addSelected(item, keys, chosen)) return "/select: unknown option key \"" + item + "\"";
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (chosen[i]) selection.push_back(keys[i]);
    return {};
}

const CommandAction* actionNamed(const std::string& name) {
    static const struct {
        const char* name;
        CommandAction action;
    } kActions[] = {{"?", CommandAction::Usage},
                    {"help", CommandAction::Usage},
                    {"list", CommandAction::List},
                    {"clean", CommandAction::Clean},
                    {"preview", CommandAction::Preview}};
    for (const auto& entry : kActions)
        if (name == entry.name) return &entry.action;
    return nullptr;
}

CommandRequest wrong(std::string why) {
    CommandRequest request;
    request.error = std::move(why);
    return request;
}

} // namespace

CommandRequest parseCommandLine(const std::vector<std::string>& words, const std::vector<std::string>& keys) {
    CommandRequest request;
    bool actionGiven = false;
    bool reportGiven = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (!isSwitch(word)) return wrong("unexpected word \"" + word + "\"");
        const std::string name = lowerAscii(word.substr(1));
        if (const CommandAction* action = actionNamed(name)) {
            if (actionGiven) return wrong("\"" + word + "\" with another command");
            request.action = *action;
            actionGiven = true;
        } else if (name == "close") {
            if (request.close) return wrong("\"" + word + "\" given twice");
            request.close = true;
        } else if (name == "report") {
            if (reportGiven) return wrong("\"" + word + "\" given twice");
            if (i + 1 == words.size() || words[i + 1].empty())
                return wrong("\"" + word + "\" needs a file name");
            request.reportPath = words[++i];
            reportGiven = true;
        } else if (name == "select") {
            if (request.select) return wrong("\"" + word + "\" given twice");
            if (i + 1 == words.size() || words[i + 1].empty())
                return wrong("\"" + word + "\" needs a list of option keys");
            request.select = true;
            const std::string why = parseSelection(words[++i], keys, request.selection);
            if (!why.empty()) return wrong(why);
        } else {
            return wrong("unknown word \"" + word + "\"");
        }
    }
    if (!actionGiven) return wrong("no command: /clean, /preview, /list or /?");
    const bool runs = request.action == CommandAction::Clean || request.action == CommandAction::Preview;
    if (request.close && request.action != CommandAction::Clean) return wrong("/close goes with /clean only");
    if ((reportGiven || request.select) && !runs)
        return wrong("/report and /select go with /clean or /preview only");
    return request;
}

std::string usageText() {
    return "Usage: vorn.exe /clean [/close] [/select LIST] [/report FILE]\r\n"
           "       vorn.exe /preview [/select LIST] [/report FILE]\r\n"
           "       vorn.exe /list\r\n"
           "       vorn.exe /?\r\n"
           "\r\n"
           "  /clean    runs the stored selection as Clear All does, shredding as set, with no window,\r\n"
           "            and returns when the clean has ended. A running browser is not asked: its\r\n"
           "            items stay and are reported as \"in use, stays\".\r\n"
           "  /close    closes the running browsers first, as after a \"Yes\" (never ending a process).\r\n"
           "  /preview  lists what /clean would remove and changes nothing.\r\n"
           "  /select   a comma list of option keys for this run only (chrome.* for a whole group);\r\n"
           "            settings.dat is not changed.\r\n"
           "  /report   writes what was removed (or would be) to FILE, UTF-8; without it the list\r\n"
           "            goes to the console.\r\n"
           "  /list     every option key with its label and whether the stored selection has it on.\r\n"
           "\r\n"
           "Exit codes:\r\n"
           "  0  the clean ended and everything selected went\r\n"
           "  1  the command line is wrong\r\n"
           "  2  the clean ended and some items stayed (in use, access refused); the report names them\r\n"
           "  3  refused: /select or /close while \"Protect with password\" is on, or another clean\r\n"
           "     of this program is running\r\n"
           "  4  settings.dat is unreadable or has the wrong header; nothing was removed\r\n";
}

int exitCodeAfterClean(unsigned long long stayed) {
    return stayed == 0 ? kExitAllWent : kExitItemsStayed;
}

std::string listLine(const std::string& key, const std::string& label, bool on) {
    std::string line = on ? "[x] " : "[ ] ";
    line += key;
    if (!label.empty()) line += std::string(key.size() < 28 ? 28 - key.size() : 1, ' ') + label;
    return line;
}
