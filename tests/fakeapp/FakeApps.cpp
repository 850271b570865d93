#include "tests/fakeapp/FakeApps.h"

#include "framework/Utf8.h"
#include "tests/support/ProcessWindows.h"
#include "tests/support/ProgramUnderTest.h"

#include <algorithm>
#include <sstream>

namespace {

// Generous: under emulated 32-bit code a program takes minutes to start on a busy machine.
const DWORD kLongWaitMs = 600000;
const UINT kMsgPing = WM_APP + 1;

std::wstring besideTestProgram(const wchar_t* name) {
    wchar_t module[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::wstring path = module;
    return path.substr(0, path.rfind(L'\\') + 1) + name;
}

// The program's own window: of its class, or of the class it was given, by its title.
HWND windowOfProcess(DWORD pid, const std::string& title) {
    for (HWND window : windowsOfProcess(pid))
        if (windowClassOf(window) == "QvFakeApp" || windowTextOf(window) == title) return window;
    return nullptr;
}

} // namespace

std::string fakeInstallPath(const char* installMark, const char* executable) {
    if (!installMark) return executable;
    std::string mark = installMark;
    mark = mark.substr(0, mark.find('|'));
    std::string path;
    for (char c : mark)
        path += c == '#' ? std::string("105.0.4970.21") : std::string(1, c);
    return path + "\\" + executable;
}

FakeApps::FakeApps() : logPath_(folder_.wide() + L"\\events.log") {}

FakeApps::~FakeApps() {
    endAll();
}

HWND FakeApps::start(const std::string& executable, const std::string& title, const std::string& arguments) {
    const std::wstring path = folder_.wide() + L"\\" + widen(executable);
    for (size_t slash = path.find(L'\\', folder_.wide().size() + 1); slash != std::wstring::npos;
         slash = path.find(L'\\', slash + 1))
        ::CreateDirectoryW(path.substr(0, slash).c_str(), nullptr);
    if (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES &&
        !::CopyFileW(besideTestProgram(L"fake_app.exe").c_str(), path.c_str(), TRUE))
        return nullptr;
    std::wstring commandLine = L"\"" + path + L"\" --title \"" + widen(title) + L"\" --log \"" + logPath_ +
                               L"\" " + widen(arguments);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!::CreateProcessW(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                          folder_.wide().c_str(), &startup, &info))
        return nullptr;
    ::CloseHandle(info.hThread);
    KernelHandle process(info.hProcess);
    HWND window = nullptr;
    waitUntil([&] {
        window = windowOfProcess(info.dwProcessId, title);
        return window || ::WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0;
    });
    // The window exists from CreateWindow on, but is shown only after it: a guard that looks
    // for visible windows could miss it. Under Wine, WaitForInputIdle can return before that too.
    // The program answers a ping only from its message loop, so once it has, it is shown.
    if (window && !sync(window, title)) window = nullptr;
    started_.push_back({window, std::move(process)});
    return window;
}

HANDLE FakeApps::process(HWND window) const {
    for (const Started& app : started_)
        if (window && app.window == window) return app.process.get();
    return nullptr;
}

bool FakeApps::waitExited(HWND window) const {
    const HANDLE handle = process(window);
    return handle && ::WaitForSingleObject(handle, kLongWaitMs) == WAIT_OBJECT_0;
}

bool FakeApps::sync(HWND window, const std::string& title) const {
    const std::string line = "ping " + title;
    auto pings = [&] {
        const auto lines = logLines();
        return std::count(lines.begin(), lines.end(), line);
    };
    const auto before = pings();
    return ::PostMessageW(window, kMsgPing, 0, 0) && waitUntil([&] { return pings() > before; });
}

void FakeApps::endAll() {
    for (Started& app : started_) {
        if (::WaitForSingleObject(app.process.get(), 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(app.process.get(), 1);
            ::WaitForSingleObject(app.process.get(), kLongWaitMs);
        }
    }
    started_.clear();
}

std::vector<std::string> FakeApps::logLines() const {
    std::istringstream text(readTestFile(logPath_));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}
