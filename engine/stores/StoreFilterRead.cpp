#include "engine/stores/StoreFilterRead.h"

#include "engine/effects/EffectItems.h"
#include "engine/platform/StayReasons.h"
#include "engine/platform/FileSystem.h"
#include "engine/stores/StoreFilter.h"
#include "framework/File.h"
#include "framework/FileReplace.h"

StoreRead readStoreForFilter(const std::string& path, std::string& bytes, DWORD& error) {
    bytes.clear();
    error = ERROR_SUCCESS;
    const DWORD attributes = fileAttributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return StoreRead::gone;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return StoreRead::link;
    File file;
    if (!file.openRead(path)) {
        error = file.lastError();
        return error == ERROR_FILE_NOT_FOUND ? StoreRead::gone : StoreRead::failed;
    }
    DWORD names = 0;
    if (!file.nameCount(names)) {
        error = file.lastError();
        return StoreRead::failed;
    }
    // A rewrite cut short may have left the old content's set-aside name on the file itself, which
    // the clean removes before it reads (CleanEffects::finishInterruptedRewrite).
    if (names > 1 && !(names == 2 && sameFile(path, setAsidePath(path)))) return StoreRead::secondName;
    switch (file.readWhole(bytes)) {
    case File::WholeRead::read:
        return StoreRead::read;
    case File::WholeRead::tooLarge:
        return StoreRead::tooLarge;
    default:
        error = file.lastError();
        return StoreRead::failed;
    }
}

std::string storeReadFailure(const std::string& path, StoreRead result, DWORD error) {
    switch (result) {
    case StoreRead::link:
        return "a link: what it points to is not written";
    case StoreRead::secondName:
        return "the file has a second name";
    case StoreRead::tooLarge:
        return tooLargeToReadText();
    case StoreRead::failed:
        return removalFailure(path, error);
    default:
        return std::string();
    }
}
