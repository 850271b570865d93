#include "help/Product.h"

#include <cstdlib>

namespace {

const char kServerName[] = "www.tandrel.example";
const char kFileUrl[] = "http://www.tandrel.example/Version.Txt";
const unsigned short kHttpPort = 80;
// Long enough for a slow line to fetch a few hundred bytes, short enough that a server or portal
// that holds the connection without answering does not keep the page busy.
const unsigned long kCheckTimeLimitMs = 60 * 1000;

} // namespace

UpdateServer updateServer() {
    UpdateServer server{kServerName, kHttpPort, kFileUrl, kServerName};
    // Only the tests set this: it sends the check to a server of their own.
    const char* redirect = std::getenv("QV_TEST_UPDATE_SERVER");
    if (!redirect || !*redirect) return server;
    const std::string value = redirect;
    const size_t colon = value.rfind(':');
    if (colon == std::string::npos) return server;
    const long port = std::strtol(value.c_str() + colon + 1, nullptr, 10);
    if (colon == 0 || port <= 0 || port > 65535) return server;
    server.host = value.substr(0, colon);
    server.port = static_cast<unsigned short>(port);
    return server;
}

unsigned long updateCheckTimeLimitMs() {
    // Only the tests set this, so that a silent server's check ends without a minute's wait.
    const char* limit = std::getenv("QV_TEST_UPDATE_TIME_LIMIT");
    if (!limit || !*limit) return kCheckTimeLimitMs;
    const long value = std::strtol(limit, nullptr, 10);
    return value > 0 ? static_cast<unsigned long>(value) : kCheckTimeLimitMs;
}
