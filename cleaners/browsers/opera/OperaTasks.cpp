#include "cleaners/browsers/opera/OperaTasks.h"

#include "cleaners/browsers/opera/OperaFolders.h"
#include "cleaners/browsers/opera/OperaPrefs.h"
#include "engine/platform/FileSystem.h"

void operaHistory(Cleaner& cleaner) {
    const FolderList folders = operaDeepFolders(cleaner);
    for (const char* name : {"opera.dir", "global.dat", "global_history.dat", "vlink4.dat", "autosave.win",
                             "autosave.win.bak", "typed_history.hml.win", "typed_history.xml"})
        cleaner.removeFileInFolders(name, folders);
    clearOperaFolderPrefs(cleaner, folders);
}

void operaCache(Cleaner& cleaner) {
    for (const std::string& folder : operaCacheFolders(cleaner)) {
        for (const char* name : {"\\cache4", "\\images", "\\opcache", "\\cache", "\\icons", "\\vps"}) {
            // A link in the folder's place is left alone by the walk, as every link it meets.
            const std::string cache = folder + name;
            if (fileExists(cache)) cleaner.clearFolderTree(cache, true);
        }
    }
}

void operaCookies(Cleaner& cleaner) {
    cleaner.removeFileInFolders("cookies4.dat", operaDeepFolders(cleaner));
}

void operaPasswords(Cleaner& cleaner) {
    cleaner.removeFileInFolders("wand.dat", operaDeepFolders(cleaner));
}

void operaDownloads(Cleaner& cleaner) {
    cleaner.removeFileInFolders("download.dat", operaRootFolders(cleaner));
}

void operaSpeedDial(Cleaner& cleaner) {
    const FolderList folders = operaDeepFolders(cleaner);
    for (const std::string& folder : folders) {
        const std::string thumbnails = folder + "\\thumbnails";
        if (fileExists(thumbnails)) cleaner.clearFolderTree(thumbnails, true);
    }
    cleaner.removeFileInFolders("speeddial.ini", folders);
    cleaner.removeFileInFolders("opthumb.dat", folders);
}
