// The folders the Opera tasks look in: the roaming and local Opera folders of the user and the
// folders Opera was last installed to (those that hold opera.exe and are safe to walk), with
// everything below them. Built afresh on every call.
#pragma once

#include "engine/run/Cleaner.h"

// Every folder below the roaming Opera folder, then every folder below each install directory.
FolderList operaDeepFolders(Cleaner& cleaner);
// The roaming Opera folder itself, then the deep folders.
FolderList operaRootFolders(Cleaner& cleaner);
// Every folder below the roaming Opera folder, the local one and each install directory.
FolderList operaCacheFolders(Cleaner& cleaner);
