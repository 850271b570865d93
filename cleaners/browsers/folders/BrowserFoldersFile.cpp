#include "cleaners/browsers/folders/BrowserFoldersFile.h"

#include "framework/File.h"
#include "framework/FileErrorCause.h"
#include "framework/FileReplace.h"
#include "framework/Utf8.h"

std::string browserFoldersFilePath(const std::string& programFolder) {
    return programFolder + "\\browser-folders.txt";
}

BrowserFoldersFile readBrowserFolders(const std::string& programFolder) {
    BrowserFoldersFile list;
    const std::string path = browserFoldersFilePath(programFolder);
    const DWORD attributes = ::GetFileAttributesW(widen(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return list;
    }
    File file;
    std::string text;
    const File::WholeRead read = file.openRead(path) ? file.readWhole(text) : File::WholeRead::failed;
    if (read != File::WholeRead::read) {
        list.read = BrowserFoldersRead::unreadable;
        list.problem = read == File::WholeRead::tooLarge
                           ? "too large to be a list of folders"
                           : "unreadable (" + fileOpenErrorText(file.lastError()) + ")";
        return list;
    }
    const BrowserFolderListParse parse = parseBrowserFolderList(text, programFolder);
    list.read = parse.ok ? BrowserFoldersRead::loaded : BrowserFoldersRead::broken;
    list.folders = parse.folders;
    if (!parse.ok) list.problem = "broken (" + parse.problem + ")";
    return list;
}

bool writeBrowserFolders(const std::string& programFolder, const BrowserFolders& folders, DWORD& error) {
    const std::string text = formatBrowserFolderList(folders, programFolder);
    return replaceFileContent(browserFoldersFilePath(programFolder), text.data(),
                              static_cast<DWORD>(text.size()), error);
}
