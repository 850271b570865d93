// What a folder is, read from Windows: the volume's serial number and the file index
// (GetFileInformationByHandle) and the path the handle has on its volume once every link was
// followed (the file's name as the file system knows it, NtQueryInformationFile). Both are there
// on Windows XP; Wine answers them from the Unix file it opened, its real path included.
#pragma once

#include "engine/guard/FolderIdentityRules.h"

class WindowsFolderIdentities : public FolderIdentities {
  public:
    FolderIdentity identify(const std::string& path) const override;
};
