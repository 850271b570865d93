// A web server of the test's own on 127.0.0.1, one connection at a time, that answers the way the
// test tells it: with fixed bytes, not at all (holding the connection open), or without end. It
// keeps every request it read.
#pragma once

#include <winsock2.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class WinsockUser {
  public:
    WinsockUser() {
        WSADATA data;
        ::WSAStartup(MAKEWORD(2, 2), &data);
    }
    ~WinsockUser() { ::WSACleanup(); }
};

class LocalHttpServer {
  public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    unsigned short port() const { return port_; }
    void answerWith(const std::string& bytes);
    // Reads the request and then sends nothing until told otherwise.
    void keepSilent();
    // Sends a header and then bytes until the client goes away.
    void sendEndlessly();

    std::vector<std::string> requests() const;
    // A connection is held open without an answer.
    bool holdingSilently() const;
    // An endless answer ended because the client closed the connection.
    bool endlessAnswerCut() const;
    unsigned long long bytesSent() const;

  private:
    enum class Mode { answer, silent, endless };
    void serve();
    void handle(SOCKET connection);

    WinsockUser winsock_;
    SOCKET listener_ = INVALID_SOCKET;
    unsigned short port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    Mode mode_ = Mode::answer;
    unsigned modeCount_ = 0;
    std::string answer_;
    std::vector<std::string> requests_;
    bool holding_ = false;
    bool cut_ = false;
    unsigned long long sent_ = 0;
    std::thread thread_;
};

// A port on 127.0.0.1 that takes no connections: one that was free a moment ago.
unsigned short refusingPort();

// A listener that never accepts and whose queue is full: a connect to it neither succeeds nor
// fails until the system gives up.
class FullListener {
  public:
    FullListener();
    ~FullListener();
    unsigned short port() const { return port_; }

  private:
    WinsockUser winsock_;
    SOCKET listener_ = INVALID_SOCKET;
    std::vector<SOCKET> fillers_;
    unsigned short port_ = 0;
};
