#include "app/Application.h"

namespace {

std::string& helpFile() {
    static std::string path;
    return path;
}

} // namespace

const std::string& helpFilePath() {
    return helpFile();
}

void setHelpFilePath(const std::string& path) {
    helpFile() = path;
}
