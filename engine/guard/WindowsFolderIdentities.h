// What a folder is, read from Windows: the file index and the path the handle has on its volume
// once every link was followed (NtQueryInformationFile, there on Windows XP; Wine answers both
// from the Unix file it opened, its real path included), and only when the rules need it the
// volume's serial number (GetFileInformationByHandle).
#pragma once

#include "engine/guard/FolderIdentityRules.h"

class WindowsFolderIdentities : public FolderIdentities {
  public:
    FolderIdentity identify(const std::string& path) const override;
};
