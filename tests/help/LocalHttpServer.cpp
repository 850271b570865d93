/*
 * Runs small TCP servers on the loopback address for tests. LocalHttpServer accepts one connection
 * at a time on its own thread and treats it according to the current mode: a fixed answer, silence
 * until the mode changes, or an endless body. FullListener keeps a listener whose queue is filled,
 * and refusingPort returns a port that has just been closed. The mode setters, the request log and
 * the status flags are shared with the serving thread under one mutex, and each mode change bumps
 * modeCount_ and notifies changed_. The destructor sets stopping_, wakes any waiter and closes the
 * listener so the thread can be joined.
 */
#include "tests/help/LocalHttpServer.h"

namespace {

SOCKET listenOnLoopback(int backlog, unsigned short& port) {
    SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname reads it back. On any failure the
    // socket is closed and port is set to 0.
    address.sin_port = 0;
    int size = sizeof address;
    if (s == INVALID_SOCKET || ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(s, backlog) != 0 || ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (s != INVALID_SOCKET) ::closesocket(s);
        port = 0;
        return INVALID_SOCKET;
    }
    port = ::ntohs(address.sin_port);
    return s;
}

} // namespace

LocalHttpServer::LocalHttpServer() {
    listener_ = listenOnLoopback(8, port_);
    // The serving thread starts only when listening succeeded; otherwise port_ stays 0.
    if (listener_ != INVALID_SOCKET) thread_ = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // stopping_ is set before the listener closes, so a held or endless connection sees it;
    // closing the listener makes the blocked accept fail and serve return.
    if (listener_ != INVALID_SOCKET) ::closesocket(listener_);
    if (thread_.joinable()) thread_.join();
}

void LocalHttpServer::answerWith(const std::string& bytes) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        mode_ = Mode::answer;
        answer_ = bytes;
        // Changing modeCount_ is what releases a silently held connection, since its wait compares
        // the count.
        ++modeCount_;
    }
    changed_.notify_all();
}

void LocalHttpServer::keepSilent() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        mode_ = Mode::silent;
        ++modeCount_;
    }
    changed_.notify_all();
}

void LocalHttpServer::sendEndlessly() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        mode_ = Mode::endless;
        // A new endless answer starts with fresh counters.
        cut_ = false;
        sent_ = 0;
        ++modeCount_;
    }
    changed_.notify_all();
}

std::vector<std::string> LocalHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

bool LocalHttpServer::holdingSilently() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return holding_;
}

bool LocalHttpServer::endlessAnswerCut() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return cut_;
}

unsigned long long LocalHttpServer::bytesSent() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sent_;
}

void LocalHttpServer::serve() {
    for (;;) {
        const SOCKET connection = ::accept(listener_, nullptr, nullptr);
        if (connection == INVALID_SOCKET) return; // the listener was closed
        handle(connection);
        ::closesocket(connection);
    }
}

void LocalHttpServer::handle(SOCKET connection) {
    std::string request;
    char buffer[4096];
    // Reading stops at the blank line that ends the headers, or when the peer closes or fails; any
    // body is not read. A partial request is still logged.
    while (request.find("\r\n\r\n") == std::string::npos) {
        const int n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
    }
    std::unique_lock<std::mutex> lock(mutex_);
    requests_.push_back(request);
    if (mode_ == Mode::answer) {
        // The answer is copied so the mutex can be released before sending.
        const std::string answer = answer_;
        lock.unlock();
        ::send(connection, answer.data(), static_cast<int>(answer.size()), 0);
        ::shutdown(connection, SD_SEND);
        // Until the client has read it all and closed: closing first could reset the connection.
        while (::recv(connection, buffer, sizeof buffer, 0) > 0) {
        }
        return;
    }
    if (mode_ == Mode::silent) {
        holding_ = true;
        // The count at the moment of holding; any later setter call or stop ends the wait. The
        // wait releases the mutex, so holdingSilently can read holding_ meanwhile.
        const unsigned heldIn = modeCount_;
        changed_.wait(lock, [&] { return stopping_ || modeCount_ != heldIn; });
        holding_ = false;
        return;
    }
    lock.unlock();
    const std::string header = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";
    // After an HTTP/1.0 header with no length, 64 KiB chunks of 'a' are sent until a send fails or
    // the server stops. sent_ counts body bytes only.
    const std::string endless(65536, 'a');
    bool ok = ::send(connection, header.data(), static_cast<int>(header.size()), 0) > 0;
    while (ok) {
        const int n = ::send(connection, endless.data(), static_cast<int>(endless.size()), 0);
        ok = n > 0;
        lock.lock();
        if (ok) sent_ += static_cast<unsigned>(n);
        const bool stop = stopping_;
        lock.unlock();
        if (stop) return;
    }
    lock.lock();
    // cut_ is set only when a send failed; stopping returns earlier without setting it.
    cut_ = true;
}

unsigned short refusingPort() {
    WinsockUser winsock;
    unsigned short port = 0;
    // The port the system just gave out and closed, so nothing listens on it; 0 if listening
    // failed.
    const SOCKET s = listenOnLoopback(1, port);
    if (s != INVALID_SOCKET) ::closesocket(s);
    return port;
}

FullListener::FullListener() {
    // A backlog of 0 keeps the queue as short as the system allows.
    listener_ = listenOnLoopback(0, port_);
    if (listener_ == INVALID_SOCKET) return;
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    address.sin_port = ::htons(port_);
    // The queue takes a connection or two before it is full; these fill it.
    for (int i = 0; i < 4; ++i) {
        // The connects are non-blocking, so each returns at once; their results are ignored, and
        // the sockets stay open until the destructor closes them.
        SOCKET filler = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        u_long nonBlocking = 1;
        ::ioctlsocket(filler, FIONBIO, &nonBlocking);
        ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers_.push_back(filler);
    }
}

FullListener::~FullListener() {
    for (SOCKET filler : fillers_)
        ::closesocket(filler);
    if (listener_ != INVALID_SOCKET) ::closesocket(listener_);
}
