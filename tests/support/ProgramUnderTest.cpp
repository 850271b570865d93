#include "tests/support/ProgramUnderTest.h"

#include "framework/Utf8.h"
#include "options/SettingsCodec.h"
#include "tests/support/ScratchFolder.h"

#include <atomic>
#include <vector>

namespace {

const DWORD kLongWaitMs = 120000;
const DWORD kPollMs = 20;

// Outside the temporary folder: a clean of the temporary folders must not take the program along.
const wchar_t kRunsFolder[] = L"C:\\qv-program-runs";

std::wstring className(HWND window) {
    wchar_t name[128] = {};
    ::GetClassNameW(window, name, 128);
    return name;
}

struct WindowSearch {
    DWORD processId;
    std::wstring className;
    std::wstring caption;
    bool visibleOnly;
    HWND found;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM searchParam) {
    auto& search = *reinterpret_cast<WindowSearch*>(searchParam);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process != search.processId) return TRUE;
    if (search.visibleOnly && !::IsWindowVisible(window)) return TRUE;
    if (!search.className.empty() && className(window) != search.className) return TRUE;
    if (!search.caption.empty()) {
        wchar_t text[256] = {};
        ::GetWindowTextW(window, text, 256);
        if (search.caption != text) return TRUE;
    }
    search.found = window;
    return FALSE;
}

void removeTree(const std::wstring& folder) {
    WIN32_FIND_DATAW entry;
    HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                removeTree(path);
            else
                ::DeleteFileW(path.c_str());
        } while (::FindNextFileW(find, &entry));
        ::FindClose(find);
    }
    ::RemoveDirectoryW(folder.c_str());
}

} // namespace

bool waitUntil(const std::function<bool()>& condition) {
    for (DWORD waited = 0; waited < kLongWaitMs; waited += kPollMs) {
        if (condition()) return true;
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
        ::Sleep(kPollMs);
    }
    return condition();
}

ProgramUnderTest::ProgramUnderTest(const std::wstring& programPath) {
    static std::atomic<unsigned> counter{0};
    ::CreateDirectoryW(kRunsFolder, nullptr);
    folder_ = std::wstring(kRunsFolder) + L"\\run-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
              std::to_wstring(++counter);
    removeTree(folder_);
    ::CreateDirectoryW(folder_.c_str(), nullptr);
    ::CopyFileW(programPath.c_str(), (folder_ + L"\\vorn.exe").c_str(), FALSE);
}

ProgramUnderTest::~ProgramUnderTest() {
    for (KernelHandle* process : {&second_, &process_}) {
        if (*process && ::WaitForSingleObject(process->get(), 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(process->get(), 1);
            ::WaitForSingleObject(process->get(), kLongWaitMs);
        }
    }
    removeTree(folder_);
}

void ProgramUnderTest::writeSettings(const OptionSet& options) const {
    const std::vector<std::uint8_t> bytes = encodeSettings(options);
    ::SetFileAttributesW(settingsPath().c_str(), FILE_ATTRIBUTE_NORMAL);
    writeTestFile(settingsPath(), std::string(bytes.begin(), bytes.end()));
}

bool ProgramUnderTest::readSettings(OptionSet& options) const {
    const std::string bytes = readTestFile(settingsPath());
    return !bytes.empty() &&
           decodeSettings(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), options) ==
               SettingsDecodeResult::ok;
}

KernelHandle ProgramUnderTest::launch(DWORD& processId) const {
    std::wstring commandLine = L"\"" + folder_ + L"\\vorn.exe\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    // Started from elsewhere on purpose: the program must find its settings in its own folder.
    if (!::CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, L"C:\\", &startup, &info))
        return KernelHandle();
    ::CloseHandle(info.hThread);
    processId = info.dwProcessId;
    return KernelHandle(info.hProcess);
}

DWORD ProgramUnderTest::start() {
    process_ = launch(processId_);
    return processId_;
}

DWORD ProgramUnderTest::startSecond() {
    DWORD id = 0;
    second_ = launch(id);
    return id;
}

bool ProgramUnderTest::startAndWaitForSecond(DWORD* processId) {
    DWORD id = 0;
    second_ = launch(id);
    if (processId) *processId = id;
    return second_ && ::WaitForSingleObject(second_.get(), kLongWaitMs) == WAIT_OBJECT_0;
}

bool ProgramUnderTest::waitForExit() const {
    return process_ && ::WaitForSingleObject(process_.get(), kLongWaitMs) == WAIT_OBJECT_0;
}

bool ProgramUnderTest::running() const {
    return process_ && ::WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

HWND ProgramUnderTest::mainWindow() const {
    WindowSearch search = {processId_, L"QuillonvastrenePortable", L"Quillonvastrene Portable", false, nullptr};
    ::EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND ProgramUnderTest::waitForMainWindow() const {
    HWND found = nullptr;
    // The window exists before its content: wait for the tree, the last thing start-up builds.
    waitUntil([&] {
        found = mainWindow();
        return found && ::FindWindowExW(found, nullptr, L"QvSplitterBar", nullptr) != nullptr;
    });
    if (found) {
        DWORD_PTR ignored = 0;
        ::SendMessageTimeoutW(found, WM_NULL, 0, 0, SMTO_NORMAL, kLongWaitMs, &ignored);
    }
    return found;
}

HWND ProgramUnderTest::findWindow(DWORD processId, const std::string& caption) {
    WindowSearch search = {processId, L"", widen(caption), true, nullptr};
    ::EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void ProgramUnderTest::command(int id) const {
    ::PostMessageW(mainWindow(), WM_COMMAND, static_cast<WPARAM>(id), 0);
}
