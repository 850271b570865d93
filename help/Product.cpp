#include "help/Product.h"

#include <cstdlib>

namespace {

const char kServerName[] = "www.tandrel.example";
const char kFileUrl[] = "http://www.tandrel.example/Version.Txt";
const unsigned short kHttpPort = 80;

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
