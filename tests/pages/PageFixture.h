// The option pages as a user meets them in the running program: the fixture that starts it, the
// traces each page's CLEAR removes, and the machine-wide page-file value the Windows page writes.
#pragma once

#include "tests/app/ShellFixture.h"
#include "tests/fakeapp/FakeApps.h"
#include "tests/support/FileTree.h"
#include "tests/support/ProcessWindows.h"
#include "tests/support/SavedRegistryValue.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Screenshot.h"

#include "framework/Utf8.h"
#include "options/ChromiumBrowsers.h"
#include "options/FirefoxBrowsers.h"
#include "options/OptionTable.h"

#include <commctrl.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

const UINT kMsgPageSwitch = 10035;
const int kCmdQuickSelect = 2005;
const int kCmdSave = 2007;
const int kYes = 1;
const int kNo = 2;

const int kBrowserApply = 928;
const int kBrowserReset = 930;
const int kBrowserClear = 884;
const int kPageApply = 880;
const int kWindowsClear = 883;
const int kApplicationsClear = 889;
const int kSizeEdit = 1017;
const int kSizeSpin = 1019;

const char kClearQuestion[] = "Are you sure you want to clear select items?";
const char kResetQuestion[] = "You didn't apply any changes. Do you want to reset them?";
const wchar_t kMemoryManagement[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
const wchar_t kPageFileValue[] = L"ClearPageFileAtShutdown";

std::wstring specialFolder(int csidl);

// A trace a clean removes: a file, or a key of the current user.
struct Trace {
    bool isKey;
    std::wstring path;

    void plant() const {
        if (!isKey) {
            writeTestFile(path, "a trace");
            return;
        }
        HKEY key = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                                    nullptr),
                  ERROR_SUCCESS);
        const wchar_t data[] = L"a trace";
        ::RegSetValueExW(key, L"url1", 0, REG_SZ, reinterpret_cast<const BYTE*>(data), sizeof data);
        ::RegCloseKey(key);
    }
    bool present() const {
        if (!isKey) return pathExists(path);
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        ::RegCloseKey(key);
        return true;
    }
    void remove() const {
        if (isKey)
            ::SHDeleteKeyW(HKEY_CURRENT_USER, path.c_str());
        else
            ::DeleteFileW(path.c_str());
    }
};

Trace file(int csidl, const std::wstring& below);
Trace key(const std::wstring& path);

struct PageCase {
    const char* name;
    int pageId;
    int uniqueControl; // a control no other page has
    int clearId;
    bool asksFirst; // every page but Applications asks before it clears
    std::vector<Trace> traces;
};

const std::vector<PageCase>& pageCases();

// The machine-wide page-file value, put back as it was when the test ends.
class SavedPageFileValue {
  public:
    SavedPageFileValue() { existed_ = read(type_, value_); }
    ~SavedPageFileValue() {
        if (existed_) {
            write(value_);
            return;
        }
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kMemoryManagement, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
            return;
        ::RegDeleteValueW(key, kPageFileValue);
        ::RegCloseKey(key);
    }
    static void write(DWORD value) {
        HKEY key = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kMemoryManagement, 0, nullptr, 0, KEY_SET_VALUE,
                                    nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ::RegSetValueExW(key, kPageFileValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                         sizeof value);
        ::RegCloseKey(key);
    }
    // The value's type and data; false when it does not exist.
    static bool read(DWORD& type, DWORD& value) {
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kMemoryManagement, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
            return false;
        DWORD size = sizeof value;
        const bool found = ::RegQueryValueExW(key, kPageFileValue, nullptr, &type,
                                              reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS;
        ::RegCloseKey(key);
        return found;
    }

  private:
    DWORD type_ = 0;
    DWORD value_ = 0;
    bool existed_ = false;
};

class PageTest : public ShellTest {
  protected:
    HWND main = nullptr;

    void SetUp() override {
        ShellTest::SetUp();
        options.general.askCloseBrowser = 0;
        options.general.confirmAfterClear = 1;
    }

    void startProgram() {
        main = startWith(options);
        ASSERT_TRUE(main);
        ASSERT_TRUE(waitUntil([&] { return ::IsWindowVisible(main) != FALSE; }));
        settle(main);
    }

    // Switches to a page as the tree does and returns it.
    HWND showPage(int pageId, int uniqueControl) {
        EXPECT_EQ(::SendMessageW(main, kMsgPageSwitch, static_cast<WPARAM>(pageId), 0), 0) << "switched";
        HWND page = pageWith(main, uniqueControl);
        settle(main);
        return page;
    }

    // The Windows page of a program started with the page-file option and value both as given.
    HWND windowsPageWithPageFile(bool on) {
        SavedPageFileValue::write(on ? 1 : 0);
        options.windows.pageFileAtShutdown = on ? 1 : 0;
        startProgram();
        return showPage(374, 1134);
    }

    // Quick select's options, with a trace planted for every page (the tests remove them).
    void startWithEveryPagesTraces() {
        applyQuickSelect(options);
        options.windows.tempFolders = 0; // the test programs live in the temporary folder
        options.windows.clipboard = 0;   // the test reads the copied list from it
        for (const PageCase& page : pageCases())
            for (const Trace& trace : page.traces)
                trace.plant();
        startProgram();
    }

    static void click(HWND page, int id) { ::SendMessageW(::GetDlgItem(page, id), BM_CLICK, 0, 0); }
    // A button whose handler may show a box: posted, so that the test can answer it.
    static void press(HWND page, int id) {
        ::PostMessageW(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(page, id)));
    }
    static bool checked(HWND page, int id) { return ::IsDlgButtonChecked(page, id) == BST_CHECKED; }
    static bool enabled(HWND page, int id) { return ::IsWindowEnabled(::GetDlgItem(page, id)) != FALSE; }
    static std::string textOf(HWND page, int id) {
        char text[64] = {};
        ::GetDlgItemTextA(page, id, text, sizeof text);
        return text;
    }

    // The option set as the program holds it, through its own Save.
    std::unique_ptr<OptionSet> savedOptions() {
        answering(kYes, 1, [&] { program.command(kCmdSave); });
        auto saved = std::make_unique<OptionSet>();
        EXPECT_TRUE(program.readSettings(*saved));
        return saved;
    }

    std::vector<std::string> textsOf(const std::vector<SeenBox>& boxes) {
        std::vector<std::string> texts;
        for (const SeenBox& box : boxes)
            texts.push_back(box.text);
        return texts;
    }
};

std::uint32_t chromiumBits();
const std::uint32_t kChromiumBits = chromiumBits();
const std::uint32_t kAllBrowsers =
    kBitIe | kBitSafari | kBitOpera | kBitMozilla | kBitNetscape | kChromiumBits | firefoxFamilyBits();

// Where a rectangle of the screen lies outside another; empty when it lies inside.
std::string sticksOut(const RECT& inner, const RECT& outer);
