#include "tests/support/ProgramUnderTest.h"

#include "framework/Utf8.h"
#include "options/SettingsCodec.h"
#include "tests/support/ProcessWindows.h"
#include "tests/support/ScratchFolder.h"

#include <atomic>
#include <vector>

namespace {

const DWORD kLongWaitMs = 120000;
const DWORD kPollMs = 20;

// Outside the temporary folder: a clean of the temporary folders must not take the program along.
const wchar_t kRunsFolder[] = L"C:\\qv-program-runs";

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

ProgramUnderTest::ProgramUnderTest(const std::wstring& programPath, const std::wstring& runsFolder) {
    static std::atomic<unsigned> counter{0};
    const std::wstring runs = runsFolder.empty() ? kRunsFolder : runsFolder;
    ::CreateDirectoryW(runs.c_str(), nullptr);
    folder_ = runs + L"\\run-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
              std::to_wstring(++counter);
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
    for (HWND window : windowsOfProcess(processId_))
        if (windowClassOf(window) == "QuillonvastrenePortable" && windowTextOf(window) == "Quillonvastrene Portable")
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
