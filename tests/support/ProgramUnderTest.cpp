#include "tests/support/ProgramUnderTest.h"

#include "framework/Utf8.h"
#include "options/SettingsCodec.h"
#include "tests/support/ProcessWindows.h"
#include "tests/support/ScratchFolder.h"

#include <atomic>
#include <algorithm>
#include <vector>

namespace {

const DWORD kLongWaitMs = 120000;
const DWORD kPollMs = 20;

// Outside the temporary folder: a clean of the temporary folders must not take the program along.
const wchar_t kRunsFolder[] = L"C:\\qv-program-runs";

// The window events of the process a runCommand watches; the hook calls back on the test's thread
// while it pumps, out of context, so nothing the program makes can slip past between polls.
std::vector<std::string>* watchedEvents = nullptr;
// The parent of message-only windows. Such a window (COM's apartment window) can never be shown,
// so it is no window a user could see; any other, or one already gone, counts.
HWND messageRoot = nullptr;

void CALLBACK noteWindowEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                              DWORD) {
    if (!watchedEvents || object != OBJID_WINDOW || child != CHILDID_SELF) return;
    if (event == EVENT_OBJECT_CREATE && messageRoot && ::GetAncestor(window, GA_PARENT) == messageRoot)
        return;
    if (event == EVENT_OBJECT_CREATE)
        watchedEvents->push_back("create " + windowClassOf(window));
    else if (event == EVENT_OBJECT_SHOW)
        watchedEvents->push_back("show " + windowClassOf(window) + " \"" + windowTextOf(window) + "\"");
}

// Takes what the pipe holds now, without waiting: another process that inherited its write end
// could keep it open after the program has ended, so its end is never waited for.
void takeAvailable(HANDLE pipe, std::string& text) {
    DWORD available = 0;
    while (::PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available) {
        char chunk[4096];
        DWORD got = 0;
        if (!::ReadFile(pipe, chunk, std::min<DWORD>(available, sizeof chunk), &got, nullptr) || !got) return;
        text.append(chunk, got);
    }
}

} // namespace

bool waitUntil(const std::function<bool()>& condition) {
    for (DWORD waited = 0; waited < kLongWaitMs; waited += kPollMs) {
        if (condition()) return true;
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&message);
        ::Sleep(kPollMs);
    }
    return condition();
}

ProgramUnderTest::ProgramUnderTest(const std::wstring& programPath, const std::wstring& runsFolder) {
    static std::atomic<unsigned> counter{0};
    const std::wstring runs = runsFolder.empty() ? kRunsFolder : runsFolder;
    ::CreateDirectoryW(runs.c_str(), nullptr);
    folder_ = runs + L"\\run-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
    removeTestTree(folder_);
    ::CreateDirectoryW(folder_.c_str(), nullptr);
    ::CopyFileW(programPath.c_str(), (folder_ + L"\\vorn.exe").c_str(), FALSE);
    // The paste hook's library goes along where the build put one beside the program.
    const std::wstring builtFolder = programPath.substr(0, programPath.find_last_of(L'\\') + 1);
    ::CopyFileW((builtFolder + L"hook.dll").c_str(), (folder_ + L"\\hook.dll").c_str(), FALSE);
}

ProgramUnderTest::~ProgramUnderTest() {
    for (KernelHandle* process : {&second_, &process_}) {
        if (*process && ::WaitForSingleObject(process->get(), 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(process->get(), 1);
            ::WaitForSingleObject(process->get(), kLongWaitMs);
        }
    }
    removeTestTree(folder_);
}

void ProgramUnderTest::writeSettings(const OptionSet& options) const {
    const std::vector<std::uint8_t> bytes = encodeSettings(options);
    ::SetFileAttributesW(settingsPath().c_str(), FILE_ATTRIBUTE_NORMAL);
    writeTestFile(settingsPath(), std::string(bytes.begin(), bytes.end()));
}

bool ProgramUnderTest::readSettings(OptionSet& options) const {
    const std::string bytes = readTestFile(settingsPath());
    return !bytes.empty() && decodeSettings(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                            options) == SettingsDecodeResult::ok;
}

KernelHandle ProgramUnderTest::launch(DWORD& processId) const {
    std::wstring commandLine = L"\"" + folder_ + L"\\vorn.exe\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    // Started from elsewhere on purpose: the program must find its settings in its own folder.
    if (!::CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, L"C:\\", &startup,
                          &info))
        return KernelHandle();
    ::CloseHandle(info.hThread);
    processId = info.dwProcessId;
    return KernelHandle(info.hProcess);
}

CommandRun ProgramUnderTest::runCommand(const std::wstring& arguments,
                                        const std::wstring& startFolder) const {
    CommandRun run;
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE outRead = nullptr, outWrite = nullptr, errRead = nullptr, errWrite = nullptr;
    if (!::CreatePipe(&outRead, &outWrite, &inherit, 0) || !::CreatePipe(&errRead, &errWrite, &inherit, 0))
        return run;
    KernelHandle ownOut(outRead), ownErr(errRead);
    ::SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
    std::wstring commandLine = L"\"" + folder_ + L"\\vorn.exe\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = outWrite;
    startup.hStdError = errWrite;
    PROCESS_INFORMATION info = {};
    // Suspended until the hook is on: the first window would otherwise come before the watch.
    const BOOL started = ::CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, CREATE_SUSPENDED,
                                          nullptr, startFolder.c_str(), &startup, &info);
    ::CloseHandle(outWrite);
    ::CloseHandle(errWrite);
    if (!started) return run;
    KernelHandle process(info.hProcess), thread(info.hThread);
    std::vector<std::string> events;
    watchedEvents = &events;
    if (!messageRoot) {
        const HWND probe =
            ::CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        messageRoot = ::GetAncestor(probe, GA_PARENT);
        ::DestroyWindow(probe);
    }
    const HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_SHOW, nullptr,
                                                 noteWindowEvent, info.dwProcessId, 0, WINEVENT_OUTOFCONTEXT);
    ::ResumeThread(thread.get());
    const HANDLE waitFor = process.get();
    for (DWORD waited = 0; waited < kLongWaitMs;) {
        const DWORD result = ::MsgWaitForMultipleObjects(1, &waitFor, FALSE, kPollMs, QS_ALLINPUT);
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&message);
        takeAvailable(outRead, run.output);
        takeAvailable(errRead, run.errors);
        if (result == WAIT_OBJECT_0) {
            run.ended = true;
            break;
        }
        if (result == WAIT_TIMEOUT) waited += kPollMs;
    }
    if (!run.ended) ::TerminateProcess(process.get(), 1);
    // Events the program caused just before it ended are queued by then: take them too.
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageW(&message);
    if (hook) ::UnhookWinEvent(hook);
    watchedEvents = nullptr;
    ::GetExitCodeProcess(process.get(), &run.exitCode);
    takeAvailable(outRead, run.output);
    takeAvailable(errRead, run.errors);
    run.windowEvents = events;
    if (!hook) run.windowEvents.push_back("no watch: SetWinEventHook failed");
    return run;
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
    for (HWND window : windowsOfProcess(processId_))
        if (windowClassOf(window) == "QuillonvastrenePortable" &&
            windowTextOf(window) == "Quillonvastrene Portable")
            return window;
    return nullptr;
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
    for (HWND window : windowsOfProcess(processId))
        if (::IsWindowVisible(window) && windowTextOf(window) == caption) return window;
    return nullptr;
}

void ProgramUnderTest::command(int id) const {
    ::PostMessageW(mainWindow(), WM_COMMAND, static_cast<WPARAM>(id), 0);
}
