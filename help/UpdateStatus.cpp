#include "help/UpdateStatus.h"

namespace update_text {

const char kConnected[] = "Connected\r\n";
const char kGettingInformation[] = "Getting information\r\n";
const char kSendError[] = "Error\r\n";

namespace {

const char kCannotConnect[] = "Cannot connect to Tandrel\r\n";
const char kCheckConnection[] =
    "Please check your internet connection, firewall and Windows firewall settings\r\n";

std::string pleaseVisit(const std::string& site) {
    return "Please visit " + site + " to download the latest version\r\n";
}

std::string weRecommend(const std::string& site) {
    return "We recommend you to visit " + site + ", to download and install the latest version\r\n";
}

std::string informationFailed(const std::string& site) {
    return "Getting information failed.\r\n" + weRecommend(site);
}

// "HTTP/1.0 200 OK": the version file came. An error page, a redirect or anything that is no HTTP
// answer holds no version file, whatever its body looks like.
bool isSuccessStatusLine(const std::string& answer) {
    const std::string line = answer.substr(0, answer.find("\r\n"));
    if (line.compare(0, 5, "HTTP/") != 0) return false;
    const size_t space = line.find(' ');
    return space != std::string::npos && line.compare(space + 1, 3, "200") == 0 &&
           (line.size() == space + 4 || line[space + 4] == ' ');
}

std::string versionText(const Version& version) {
    return std::to_string(version.major) + "." + std::to_string(version.minor);
}

} // namespace

std::string checking(const std::string& name) {
    return "Checking for a new version of " + name + "\r\n\r\n";
}

std::string connecting(const std::string& site) {
    return "Connecting to " + site + " ...\r\n";
}

std::string connectionLost() {
    return std::string(kCannotConnect) + kCheckConnection;
}

std::string cannotConnect(const std::string& site) {
    return connectionLost() + pleaseVisit(site);
}

} // namespace update_text

using namespace update_text;

UpdateReport reportOnAnswer(const std::string& answer, const std::string& name, const std::string& site,
                            Version running) {
    UpdateReport report{false, {}, false, {}};
    const size_t headerEnd = answer.find("\r\n\r\n");
    if (headerEnd == std::string::npos) {
        report.text = "Failed\r\n" + pleaseVisit(site);
        return report;
    }
    if (!isSuccessStatusLine(answer)) {
        report.text = "Failed\r\n" + pleaseVisit(site);
        return report;
    }
    VersionFile file;
    if (!parseVersionFile(answer.substr(headerEnd + 4), file) || file.lines.empty()) {
        report.text = informationFailed(site);
        return report;
    }
    Version latest = file.lines.front().offered;
    for (const VersionLine& line : file.lines)
        if (latest < line.offered) latest = line.offered;

    report.replacesStatus = true;
    if (!file.news.empty()) report.text += file.news + "\r\n\r\n\r\n";
    report.text += "The latest version of " + name + " is " + versionText(latest) + "\r\n";
    if (!(running < latest)) {
        report.text += "You have the latest version\r\n";
        return report;
    }
    for (const VersionLine& line : file.lines) {
        if (line.meantFor == running) {
            report.hasUpgradeNote = true;
            report.upgradeNote = line.note;
            return report;
        }
    }
    report.text += "You have " + name + " " + versionText(running) + "\r\n" + weRecommend(site) + "\r\n";
    return report;
}
