// Any bytes as browser-folders.txt: the list is whole or empty, and every folder it gives is a
// plain full path below a drive letter that the folder guard's path rules let a walk start at.
#include "cleaners/browsers/folders/BrowserFolderList.h"
#include "engine/guard/FolderGuardRules.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* programFolder : {"E:\\Tools\\QuillonvastrenePortable", "\\\\server\\share\\Tools"}) {
        const BrowserFolderListParse parse = parseBrowserFolderList(text, programFolder);
        check(parse.ok == parse.problem.empty());
        check(parse.ok || parse.folders.empty());
        for (const BrowserFolder& folder : parse.folders) {
            check(folder.path.size() > 3 && folder.path[1] == ':' && folder.path[2] == '\\');
            check(!judgeFolder(folder.path, FolderGuard()).refused());
        }
        // What is written reads back the same.
        if (!parse.ok) continue;
        const BrowserFolderListParse again =
            parseBrowserFolderList(formatBrowserFolderList(parse.folders, programFolder), programFolder);
        check(again.ok && again.folders.size() == parse.folders.size());
        for (std::size_t i = 0; i < parse.folders.size(); ++i)
            check(again.folders[i].kind == parse.folders[i].kind &&
                  again.folders[i].path == parse.folders[i].path);
    }
    return 0;
}
