// The texts the update check shows, and what it makes of the server's answer.
#pragma once

#include "help/VersionFile.h"

#include <string>

namespace update_text {

std::string checking(const std::string& name);
std::string connecting(const std::string& site);
extern const char kConnected[];
extern const char kGettingInformation[];
extern const char kSendError[];
// The connection was lost or a receive failed.
std::string connectionLost();
// No socket, no event or no connection.
std::string cannotConnect(const std::string& site);

} // namespace update_text

struct UpdateReport {
    bool replacesStatus; // otherwise the text is added to what the status already says
    std::string text;
    bool hasUpgradeNote;
    std::string upgradeNote; // the note of the line meant for the running version
};

// The whole HTTP answer as received; only an answer with status 200 and a version line that names
// two versions is read as the version file.
UpdateReport reportOnAnswer(const std::string& answer, const std::string& name, const std::string& site,
                            Version running);
