// The program's title, the running version and where the maker publishes new ones: the window,
// the About page and the update check all take them from here. The maker's addresses use a
// reserved name that reaches no one's server until a real one is put here.
#pragma once

#include <string>

constexpr char kApplicationTitle[] = "Quillonvastrene Portable";

constexpr int kVersionMajor = 7;
constexpr int kVersionMinor = 7;

constexpr char kSiteAddress[] = "http://www.tandrel.example";

struct UpdateServer {
    std::string host; // the name resolved and connected to
    unsigned short port;
    std::string fileUrl; // as written in the request line
    std::string hostHeader;
};

// The maker's server; a test may point the check at "host:port" through QV_TEST_UPDATE_SERVER.
UpdateServer updateServer();

// How long a whole update check may take, in milliseconds, before it counts as failed; a test may
// shorten it through QV_TEST_UPDATE_TIME_LIMIT.
unsigned long updateCheckTimeLimitMs();
