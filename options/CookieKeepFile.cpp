#include "options/CookieKeepFile.h"

#include "framework/File.h"
#include "framework/FileErrorCause.h"
#include "framework/FileReplace.h"

const char kCookieKeepFileName[] = "cookies-to-keep.txt";

std::string cookieKeepFilePath(const std::string& programFolder) {
    return programFolder + "\\" + kCookieKeepFileName;
}

CookieKeepRead readCookieKeepFile(const std::string& programFolder) {
    CookieKeepRead read;
    // No program folder (a test's cleaner): no list, never a file at a drive's root.
    if (programFolder.empty()) return read;
    const std::string path = cookieKeepFilePath(programFolder);
    File file;
    std::string text;
    if (!file.openRead(path)) {
        const DWORD error = file.lastError();
        if (error == ERROR_FILE_NOT_FOUND) return read;
        read.state = CookieKeepRead::State::unreadable;
        read.why = std::string(kCookieKeepFileName) + " cannot be read (" + fileOpenErrorText(error) + ").";
        return read;
    }
    if (file.readWhole(text) != File::WholeRead::read) {
        read.state = CookieKeepRead::State::unreadable;
        read.why = std::string(kCookieKeepFileName) + " cannot be read whole.";
        return read;
    }
    const CookieKeepParse parse = parseCookieKeepText(text);
    if (!parse.ok) {
        read.state = CookieKeepRead::State::broken;
        read.why =
            std::string(kCookieKeepFileName) + ", line " + std::to_string(parse.badLine) + ": " + parse.why;
        return read;
    }
    read.state = CookieKeepRead::State::loaded;
    read.list = parse.list;
    return read;
}

bool writeCookieKeepFile(const std::string& programFolder, const CookieKeepList& list, std::string& why) {
    DWORD error = ERROR_SUCCESS;
    const std::string text = cookieKeepText(list);
    if (replaceFileContent(cookieKeepFilePath(programFolder), text.data(), static_cast<DWORD>(text.size()),
                           error))
        return true;
    why = std::string(kCookieKeepFileName) + " cannot be written (" + fileOpenErrorText(error) + ").";
    return false;
}
