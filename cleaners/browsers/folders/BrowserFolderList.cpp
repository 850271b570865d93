#include "cleaners/browsers/folders/BrowserFolderList.h"

#include "engine/guard/FolderGuardRules.h"

namespace {

struct KindWords {
    BrowserFolderKind kind;
    const char* name;
    const char* label;
};
const KindWords kKinds[] = {
    {BrowserFolderKind::firefox, "firefox", "Firefox profile"},
    {BrowserFolderKind::chromiumUserData, "chromium-user-data", "Chromium user data folder"},
    {BrowserFolderKind::chromiumProfile, "chromium-profile", "Chromium profile"}};

const KindWords& wordsOf(BrowserFolderKind kind) {
    for (const KindWords& words : kKinds)
        if (words.kind == kind) return words;
    return kKinds[0];
}

bool kindNamed(const std::string& name, BrowserFolderKind& kind) {
    for (const KindWords& words : kKinds)
        if (name == words.name) {
            kind = words.kind;
            return true;
        }
    return false;
}

bool hasDriveLetter(const std::string& path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// "X:" of a program folder on a lettered drive; "" for one on a share.
std::string programDrive(const std::string& programFolder) {
    return hasDriveLetter(programFolder) ? programFolder.substr(0, 2) : std::string();
}

// The line's folder as a full path, or "" with the problem said.
std::string fullFolderOf(const std::string& written, const std::string& programFolder, std::string& problem) {
    std::string path = written;
    if (path.size() >= 2 && (path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/')) {
        problem = "a share or device path";
        return std::string();
    }
    if (!path.empty() && (path[0] == '\\' || path[0] == '/')) {
        const std::string drive = programDrive(programFolder);
        if (drive.empty()) {
            problem = "on the program's drive, which has no letter";
            return std::string();
        }
        path = drive + path;
    }
    problem = browserFolderPathProblem(path);
    if (!problem.empty()) return std::string();
    path = normalisedFolderPath(path);
    path[0] = upper(path[0]);
    return path;
}

} // namespace

const char* browserFolderKindName(BrowserFolderKind kind) {
    return wordsOf(kind).name;
}

const char* browserFolderKindLabel(BrowserFolderKind kind) {
    return wordsOf(kind).label;
}

std::string browserFolderPathProblem(const std::string& path) {
    if (!hasDriveLetter(path) || path.size() < 3 || (path[2] != '\\' && path[2] != '/'))
        return hasControlCharacter(path) ? "a control character in its path" : "not a full path on a drive";
    // The guard's rules on paths alone: control characters, "." and "..", streams, a drive's root.
    const FolderVerdict verdict = judgeFolder(path, FolderGuard());
    if (verdict.refused()) return verdict.reason();
    // An empty name between two backslashes: Windows reads past it, a line written back without the
    // drive's letter would start as a share.
    if (normalisedFolderPath(path).find("\\\\") != std::string::npos) return "not a plain full path";
    return std::string();
}

BrowserFolderListParse parseBrowserFolderList(const std::string& text, const std::string& programFolder) {
    BrowserFolderListParse parse;
    std::size_t start = 0;
    // A byte order mark, as some editors write one at the start of UTF-8.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
    for (int number = 1; start < text.size(); ++number) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t');
        BrowserFolderKind kind = BrowserFolderKind::firefox;
        std::string problem;
        if (tab == std::string::npos || !kindNamed(line.substr(0, tab), kind)) {
            problem = "not a kind of browser folder and a tab";
        } else {
            const std::string folder = fullFolderOf(line.substr(tab + 1), programFolder, problem);
            if (problem.empty()) parse.folders.push_back({kind, folder});
        }
        if (!problem.empty()) {
            parse.folders.clear();
            parse.problem = "line " + std::to_string(number) + ": " + problem;
            return parse;
        }
    }
    parse.ok = true;
    return parse;
}

std::string formatBrowserFolderList(const BrowserFolders& folders, const std::string& programFolder) {
    std::string text = "# Browser profiles that Quillonvastrene Portable cleans besides the installed "
                       "browsers'.\r\n# One a line: firefox, chromium-user-data or chromium-profile, a "
                       "tab, the folder (\\ alone: the program's drive).\r\n";
    const std::string drive = programDrive(programFolder);
    for (const BrowserFolder& folder : folders) {
        std::string path = folder.path;
        if (!drive.empty() && hasDriveLetter(path) && upper(path[0]) == upper(drive[0])) path.erase(0, 2);
        text += std::string(browserFolderKindName(folder.kind)) + "\t" + path + "\r\n";
    }
    return text;
}

bool sameBrowserFolder(const std::string& a, const std::string& b) {
    return isSameOrAbove(a, b) && isSameOrAbove(b, a);
}
