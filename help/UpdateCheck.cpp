#include <winsock2.h>

#include "help/UpdateCheck.h"

#include "framework/Handle.h"
#include "help/Product.h"
#include "help/UpdateStatus.h"

#include <process.h>

#include <functional>

namespace {

const DWORD kPollMs = 100;
const int kReceiveBuffer = 8192;

struct SocketTraits {
    using Type = SOCKET;
    static Type invalid() { return INVALID_SOCKET; }
    static void close(Type s) { ::closesocket(s); }
};
using Socket = UniqueHandle<SocketTraits>;

struct NetEventTraits {
    using Type = WSAEVENT;
    static Type invalid() { return WSA_INVALID_EVENT; }
    static void close(Type e) { ::WSACloseEvent(e); }
};
using NetEvent = UniqueHandle<NetEventTraits>;

class WinsockSession {
  public:
    WinsockSession() {
        WSADATA data;
        started_ = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }
    ~WinsockSession() {
        if (started_) ::WSACleanup();
    }
    bool started() const { return started_; }

  private:
    bool started_ = false;
};

// A name look-up blocks until the system gives up, which can take long: it runs on a thread of
// its own that the check can leave behind when aborted. The look-up owns its half of the state.
struct Lookup {
    std::string host;
    KernelHandle done{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    bool found = false;
    in_addr address = {};

    static unsigned __stdcall run(void* argument) {
        auto* self = static_cast<std::shared_ptr<Lookup>*>(argument);
        Lookup& lookup = **self;
        WinsockSession session;
        if (session.started()) {
            if (const hostent* entry = ::gethostbyname(lookup.host.c_str())) {
                int count = 0;
                while (entry->h_addr_list[count])
                    ++count;
                // Of several addresses, the last is used.
                if (count > 0 && entry->h_length == sizeof(in_addr)) {
                    memcpy(&lookup.address, entry->h_addr_list[count - 1], sizeof(in_addr));
                    lookup.found = true;
                }
            }
        }
        ::SetEvent(lookup.done.get());
        delete self;
        return 0;
    }
};

// False when the name has no address or the check was stopped first.
bool resolve(const std::string& host, const std::function<bool()>& stopped, in_addr& address) {
    auto lookup = std::make_shared<Lookup>();
    lookup->host = host;
    if (!lookup->done) return false;
    auto* handedOver = new std::shared_ptr<Lookup>(lookup);
    const uintptr_t thread = _beginthreadex(nullptr, 0, &Lookup::run, handedOver, 0, nullptr);
    if (!thread) {
        delete handedOver;
        return false;
    }
    ::CloseHandle(reinterpret_cast<HANDLE>(thread));
    while (::WaitForSingleObject(lookup->done.get(), kPollMs) == WAIT_TIMEOUT)
        if (stopped()) return false;
    address = lookup->address;
    return lookup->found;
}

std::string requestFor(const UpdateServer& server) {
    return "GET " + server.fileUrl + " HTTP/1.0\r\n" +
           "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n" +
           "User-Agent: Mozilla/4.0\r\n" + "Host: " + server.hostHeader + "\r\n" + "Pragma: no-cache\r\n\r\n";
}

// The socket does not block: a full send buffer is waited out, with the end of the check in view.
bool sendAll(SOCKET s, const std::string& data, const std::function<bool()>& stopped) {
    size_t sent = 0;
    while (sent < data.size()) {
        const int n = ::send(s, data.data() + sent, static_cast<int>(data.size() - sent), 0);
        if (n != SOCKET_ERROR) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (::WSAGetLastError() != WSAEWOULDBLOCK || stopped()) return false;
        ::Sleep(10);
    }
    return true;
}

enum class Received { some, nothingYet, closed, failed };

// One receive, never past the limit.
Received receiveSome(SOCKET s, std::string& answer) {
    if (answer.size() >= UpdateCheck::kAnswerLimit) return Received::closed;
    char buffer[kReceiveBuffer];
    const size_t room = UpdateCheck::kAnswerLimit - answer.size();
    const int n = ::recv(s, buffer, static_cast<int>(room < sizeof buffer ? room : sizeof buffer), 0);
    if (n > 0) {
        answer.append(buffer, static_cast<size_t>(n));
        return Received::some;
    }
    if (n == 0) return Received::closed;
    return ::WSAGetLastError() == WSAEWOULDBLOCK ? Received::nothingYet : Received::failed;
}

} // namespace

UpdateCheck::UpdateCheck(HWND page, LPARAM tag, const std::string& name, Version running)
    : page_(page), tag_(tag), name_(name), running_(running) {}

bool UpdateCheck::Start() {
    // The thread holds the check alive for as long as it runs, whatever becomes of the page.
    auto* handedOver = new std::shared_ptr<UpdateCheck>(shared_from_this());
    const uintptr_t thread = _beginthreadex(nullptr, 0, &UpdateCheck::entry, handedOver, 0, nullptr);
    if (!thread) {
        delete handedOver;
        return false;
    }
    ::CloseHandle(reinterpret_cast<HANDLE>(thread));
    return true;
}

unsigned __stdcall UpdateCheck::entry(void* argument) {
    auto* self = static_cast<std::shared_ptr<UpdateCheck>*>(argument);
    (*self)->Run();
    delete self;
    return 0;
}

std::string UpdateCheck::status() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return status_;
}

bool UpdateCheck::hasUpgradeNote() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return hasUpgradeNote_;
}

std::string UpdateCheck::upgradeNote() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return upgradeNote_;
}

void UpdateCheck::SetStatus(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    status_ = text;
}

void UpdateCheck::Append(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    status_ += text;
}

void UpdateCheck::Post(bool ended) const {
    ::PostMessageW(page_, kProgressMessage, ended ? 1 : 0, tag_);
}

void UpdateCheck::Run() {
    using namespace update_text;
    const UpdateServer server = updateServer();
    const DWORD started = ::GetTickCount();
    const DWORD limit = updateCheckTimeLimitMs();
    // Wraps with the tick count, so the difference stays right across its 49.7-day turn.
    auto timeUp = [&] { return ::GetTickCount() - started >= limit; };
    const std::function<bool()> stopped = [&] { return aborted() || timeUp(); };
    SetStatus(checking(name_));
    Post(false);

    WinsockSession session;
    Socket connection(session.started() ? ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP) : INVALID_SOCKET);
    NetEvent event(connection ? ::WSACreateEvent() : WSA_INVALID_EVENT);
    if (!event) {
        SetStatus(cannotConnect(kSiteAddress));
        Post(true);
        return;
    }
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = ::htons(server.port);
    const bool resolved = resolve(server.host, stopped, address.sin_addr);

    SetStatus(connecting(kSiteAddress));
    Post(false);
    // Selecting the events first makes the connect return at once; the loop below then waits for
    // it a little at a time, so that an abort is never stuck behind the system's connect time-out.
    if (!resolved || ::WSAEventSelect(connection.get(), event.get(), FD_CONNECT | FD_READ | FD_CLOSE) != 0 ||
        (::connect(connection.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
         ::WSAGetLastError() != WSAEWOULDBLOCK)) {
        Append(cannotConnect(kSiteAddress));
        Post(true);
        return;
    }

    const std::string request = requestFor(server);
    std::string answer;
    bool leave = false;
    const WSAEVENT events[] = {event.get()};
    while (!leave && !stopped()) {
        const DWORD waited = ::WSAWaitForMultipleEvents(1, events, FALSE, kPollMs, FALSE);
        if (waited == WSA_WAIT_TIMEOUT) continue;
        WSANETWORKEVENTS happened = {};
        if (::WSAEnumNetworkEvents(connection.get(), event.get(), &happened) != 0) {
            Append(connectionLost());
            Post(false);
            break;
        }
        if (happened.lNetworkEvents & FD_CONNECT) {
            if (happened.iErrorCode[FD_CONNECT_BIT] != 0) {
                Append(cannotConnect(kSiteAddress));
                Post(true);
                return;
            }
            Append(kConnected);
            Post(false);
            Append(kGettingInformation);
            Post(false);
            if (!sendAll(connection.get(), request, stopped)) {
                Append(kSendError);
                Post(false);
                leave = true;
            }
        }
        if (happened.lNetworkEvents & FD_READ) {
            if (happened.iErrorCode[FD_READ_BIT] != 0) {
                Append(connectionLost());
                Post(false);
                break;
            }
            const Received received = receiveSome(connection.get(), answer);
            if (received == Received::failed) {
                Append(connectionLost());
                Post(false);
                leave = true;
            }
            if (answer.size() >= kAnswerLimit) leave = true;
        }
        if (happened.lNetworkEvents & FD_CLOSE) leave = true;
    }
    while (!stopped() && receiveSome(connection.get(), answer) == Received::some) {
    }
    // A check that ran out of time got no whole answer: what came is not read.
    if (!aborted() && timeUp()) {
        Append(cannotConnect(kSiteAddress));
        Post(true);
        return;
    }

    const UpdateReport report = reportOnAnswer(answer, name_, kSiteAddress, running_);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        status_ = report.replacesStatus ? report.text : status_ + report.text;
        hasUpgradeNote_ = report.hasUpgradeNote;
        upgradeNote_ = report.upgradeNote;
    }
    Post(true);
}
