// The Settings page in the running program: what its Apply stores, shows, registers, writes to
// the drive root and saves, and what it refuses.
#include "tests/app/ShellFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScratchFolder.h"

#include "framework/Utf8.h"

#include <commctrl.h>

#include <cctype>

namespace {

const int kCmdSave = 2007;
const int kCmdQuickSelect = 2005;

enum Control : int {
    kAutoRun = 694,
    kInvisible = 703,
    kRecentDocuments = 932,
    kCtrlV = 948,
    kProtect = 697,
    kPassword = 698,
    kConfirmation = 699,
    kClearOnStart = 942,
    kClearOnExit = 925,
    kClearEvery = 696,
    kHours = 1021,
    kMinutes = 1026,
    kMinutesSpin = 1028,
    kClipboardGroup = 164,
    kApply = 683,
    kReset = 695,
};

const char kSecret[] = "secret words";
const wchar_t kAutoRunPath[] = L"C:\\AutoRun.inf";
const char kOwnAutoRun[] = "[AutoRun]\r\n"
                           "open=QuillonvastrenePortable\\vorn.exe\r\n"
                           "action=Launch Quillonvastrene Portable\r\n"
                           "icon=QuillonvastrenePortable\\vrn.ico\r\n"
                           "label=Quillonvastrene Portable\r\n";

class SettingsPage : public ShellTest {
  protected:
    HWND main = nullptr;
    HWND page = nullptr;
    ProgramUnderTest* run = &program;

    void open() {
        run->writeSettings(options);
        run->start();
        main = run->waitForMainWindow();
        ASSERT_TRUE(main);
        ASSERT_TRUE(waitUntil([&] { return ::IsWindowVisible(main) != FALSE; }));
        // Through the tree, as a user gets there: the root item that shows the page.
        page = pageWith(main, kProtect);
        ASSERT_TRUE(page);
        HWND tree = treeOf(main);
        ASSERT_TRUE(tree);
        auto item = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
        for (; item && !::IsWindowVisible(page);
             item = reinterpret_cast<HTREEITEM>(
                 ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item))))
            ::SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
        ASSERT_TRUE(::IsWindowVisible(page));
    }
    HWND item(int id) const { return ::GetDlgItem(page, id); }
    void click(int id) const { ::SendMessageW(item(id), BM_CLICK, 0, 0); }
    void type(int id, const std::string& text) const {
        ::SendMessageW(item(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(widen(text).c_str()));
    }
    bool checked(int id) const { return ::SendMessageW(item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // Presses a button of the page and returns the boxes it brought, answered with OK.
    std::vector<SeenBox> press(int id) {
        BoxAnswerer answerer(Answer::button, 1, {}, run->processId());
        DWORD_PTR ignored = 0;
        ::SendMessageTimeoutW(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                              reinterpret_cast<LPARAM>(item(id)), SMTO_NORMAL, 120000, &ignored);
        answerer.finish();
        return answerer.seen();
    }
    // The settings as settings.dat holds them now.
    OptionSet::Settings saved() const {
        OptionSet read;
        EXPECT_TRUE(run->readSettings(read));
        return read.settings;
    }
};

std::string expectedHash(const std::string& password) {
    OptionSet hashed;
    hashed.setPassword(password);
    return hashed.settings.passwordHash;
}

TEST_F(SettingsPage, PasswordIsStoredAsItsHashShownAsAPlaceholderAndErasedWhenUnticked) {
    open();
    EXPECT_FALSE(::IsWindowEnabled(item(kPassword)));
    click(kProtect);
    EXPECT_TRUE(::IsWindowEnabled(item(kPassword)));
    EXPECT_TRUE(::IsWindowEnabled(item(kConfirmation)));
    EXPECT_TRUE(::IsWindowEnabled(item(kApply)));
    type(kPassword, "secret");
    type(kConfirmation, "secret");
    EXPECT_TRUE(press(kApply).empty());

    const std::string hash = expectedHash("secret");
    ASSERT_EQ(hash.size(), 64u);
    for (char c : hash)
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F')) << hash;
    OptionSet::Settings stored = saved();
    EXPECT_EQ(stored.passwordProtect, 1);
    EXPECT_EQ(stored.passwordHash, hash);
    EXPECT_EQ(textOfWindow(item(kPassword)), hash.substr(0, 8));
    EXPECT_EQ(textOfWindow(item(kConfirmation)), hash.substr(0, 8));
    EXPECT_FALSE(::IsWindowEnabled(item(kApply)));

    // A later Apply with the placeholder in the edits keeps the password.
    click(kClearOnStart);
    EXPECT_TRUE(press(kApply).empty());
    stored = saved();
    EXPECT_EQ(stored.clearOnStart, 1);
    EXPECT_EQ(stored.passwordHash, hash);

    click(kProtect);
    EXPECT_FALSE(::IsWindowEnabled(item(kPassword)));
    EXPECT_TRUE(press(kApply).empty());
    stored = saved();
    EXPECT_EQ(stored.passwordProtect, 0);
    EXPECT_EQ(stored.passwordHash, "");
    EXPECT_EQ(textOfWindow(item(kPassword)), "");
}

TEST_F(SettingsPage, EmptyOrMismatchedPasswordsChangeNothingAtAll) {
    struct Case {
        const char* password;
        const char* confirmation;
        const char* message;
    };
    const Case cases[] = {
        {"", "", "Password is empty. Please try again."},
        {"one", "two", "The confirmation password is wrong. Please try again."},
    };
    open();
    const std::string before = readTestFile(program.settingsPath());
    for (const Case& c : cases) {
        click(kProtect);
        click(kClearOnStart);
        click(kAutoRun);
        type(kPassword, c.password);
        type(kConfirmation, c.confirmation);
        const std::vector<SeenBox> seen = press(kApply);
        ASSERT_EQ(seen.size(), 1u) << c.message;
        EXPECT_EQ(seen[0].caption, "Warning");
        EXPECT_EQ(seen[0].text, c.message);
        EXPECT_TRUE(::IsWindowEnabled(item(kApply))) << "the changes stay pending";
        EXPECT_EQ(readTestFile(program.settingsPath()), before) << c.message;
        EXPECT_FALSE(pathExists(kAutoRunPath)) << c.message;
        press(kReset);
        EXPECT_FALSE(checked(kProtect));
    }
    // Not even the option set in memory took anything.
    BoxAnswerer answerer(Answer::button, 1, {}, program.processId());
    program.command(kCmdSave);
    ASSERT_TRUE(answerer.waitFor(1));
    const OptionSet::Settings stored = saved();
    EXPECT_EQ(stored.passwordProtect, 0);
    EXPECT_EQ(stored.clearOnStart, 0);
    EXPECT_EQ(stored.autoRun, 0);
}

TEST_F(SettingsPage, SchedulerValuesAreBroughtIntoRange) {
    open();
    EXPECT_FALSE(::IsWindowEnabled(item(kMinutes)));
    click(kClearEvery);
    EXPECT_TRUE(::IsWindowEnabled(item(kMinutes)));
    EXPECT_TRUE(::IsWindowEnabled(item(kHours)));
    type(kMinutes, "75");
    ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(kMinutes, EN_KILLFOCUS),
                   reinterpret_cast<LPARAM>(item(kMinutes)));
    EXPECT_EQ(textOfWindow(item(kMinutes)), "59");
    EXPECT_EQ(LOWORD(::SendMessageW(item(kMinutesSpin), UDM_GETPOS, 0, 0)), 59);

    // Applied straight from the edits, without leaving them first.
    type(kMinutes, "75");
    type(kHours, "30");
    EXPECT_TRUE(press(kApply).empty());
    const OptionSet::Settings stored = saved();
    EXPECT_EQ(stored.scheduleEnabled, 1);
    EXPECT_EQ(stored.scheduleHours, 23u);
    EXPECT_EQ(stored.scheduleMinutes, 59u);
    EXPECT_EQ(textOfWindow(item(kMinutes)), "59");
}

// Real key presses, as a user makes them: a click into the box, "7", "5", then Tab out of it.
void sendKey(WORD key) {
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = key;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, input, sizeof(INPUT));
}

void clickInto(HWND window) {
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    ::SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, input, sizeof(INPUT));
}

TEST_F(SettingsPage, EveryKeyTypedIntoTheScheduleBoxesArrivesAndLeavingClampsThem) {
    open();
    click(kClearEvery);
    ::SetForegroundWindow(main);
    ASSERT_TRUE(waitUntil([&] { return ::GetForegroundWindow() == main; }));
    struct Typed {
        int box;
        const char* keys;
        const char* left;
    };
    const Typed cases[] = {{kMinutes, "75", "59"}, {kHours, "123", "23"}};
    for (const Typed& c : cases) {
        type(c.box, "");
        clickInto(item(c.box));
        for (const char* key = c.keys; *key; ++key)
            sendKey(static_cast<WORD>(*key));
        EXPECT_TRUE(waitUntil([&] { return textOfWindow(item(c.box)) == c.keys; }))
            << c.keys << ": every key arrives, not only " << textOfWindow(item(c.box));
        sendKey(VK_TAB);
        EXPECT_TRUE(waitUntil([&] { return textOfWindow(item(c.box)) == c.left; }))
            << c.keys << " left as " << textOfWindow(item(c.box));
    }
    saveScreenshot(main, "settings-typed-schedule");
}

// The group's caption fits its box, in the font the page draws it with.
TEST_F(SettingsPage, ClipboardCaptionShowsWhole) {
    open();
    HWND group = item(kClipboardGroup);
    const std::string caption = textOfWindow(group);
    EXPECT_EQ(caption, "Clear Clipboard (buffer) after paste with:");
    // The page's font: "MS Shell Dlg" at 8 points, as the shell font of a DS_SHELLFONT dialog.
    HDC dc = ::GetDC(nullptr);
    HFONT own = ::CreateFontW(-::MulDiv(8, ::GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE,
                              FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                              DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"MS Shell Dlg 2");
    HGDIOBJ old = ::SelectObject(dc, own);
    SIZE text = {};
    const std::wstring wide = widen(caption);
    ::GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &text);
    TEXTMETRICW metrics = {};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    ::DeleteObject(own);
    RECT box = {};
    ::GetClientRect(group, &box);
    // The frame keeps 7 pixels and a character's width clear either side of the caption.
    EXPECT_LE(text.cx + 2 * (7 + metrics.tmAveCharWidth), box.right)
        << "caption " << text.cx << " pixels, a character " << metrics.tmAveCharWidth;
    saveScreenshot(main, "settings-clipboard-caption");
}

TEST_F(SettingsPage, ApplyStartsAndStopsTheScheduler) {
    // In this build of the program a scheduler minute lasts 50 ms.
    ProgramUnderTest quick{widen(QV_QUICK_MINUTE_PROGRAM)};
    run = &quick;
    selectNothing(options);
    options.windows.clipboard = 1; // each scheduled clean empties the clipboard
    options.settings.scheduleEnabled = 1;
    options.settings.scheduleHours = 0;
    options.settings.scheduleMinutes = 1;
    open();
    ASSERT_TRUE(putClipboardText(kSecret));
    EXPECT_TRUE(waitUntil([] { return clipboardText().empty(); })) << "armed at start";

    struct Step {
        const char* name;
        int control;
        const char* minutes; // typed into the minutes edit instead of a click
        bool runs;
    };
    const Step steps[] = {
        {"unticked: the timer armed at start stops", kClearEvery, nullptr, false},
        {"ticked again with the stored period: it starts", kClearEvery, nullptr, true},
        {"0 h 0 min: stopped, none started", 0, "0", false},
        {"a minute again: started", 0, "1", true},
    };
    for (const Step& step : steps) {
        if (step.minutes)
            type(kMinutes, step.minutes);
        else
            click(step.control);
        EXPECT_TRUE(press(kApply).empty()) << step.name;
        ASSERT_TRUE(putClipboardText(kSecret));
        if (step.runs) {
            EXPECT_TRUE(waitUntil([] { return clipboardText().empty(); })) << step.name;
        } else {
            // Forty periods of quiet: nothing to wait for but the clock.
            ::Sleep(2000);
            EXPECT_EQ(clipboardText(), kSecret) << step.name;
        }
    }
}

TEST_F(SettingsPage, RestartNotesComeOnceForTheChangesThatNeedARestart) {
    struct Step {
        int control;
        const char* caption; // nullptr: no box
        const char* text;
    };
    const Step steps[] = {
        {kCtrlV, "Attention", "You need to restart the program to apply changes!"},
        {kClearOnStart, nullptr, nullptr},
        {kInvisible, "Warning", "You should restart the program to apply invisible mode"},
        {kInvisible, "Warning", "You should restart the program to turn off invisible mode"},
    };
    open();
    settle(main);
    saveScreenshot(main, "settings-page");
    EXPECT_EQ(textOfWindow(item(kAutoRun)), "Auto Run");
    EXPECT_FALSE(::IsWindowVisible(item(kRecentDocuments)));
    for (const Step& step : steps) {
        click(step.control);
        const std::vector<SeenBox> seen = press(kApply);
        if (!step.caption) {
            EXPECT_TRUE(seen.empty()) << step.control;
            continue;
        }
        ASSERT_EQ(seen.size(), 1u) << step.text;
        EXPECT_EQ(seen[0].caption, step.caption);
        EXPECT_EQ(seen[0].text, step.text);
    }
    EXPECT_EQ(saved().clearClipboardCtrlV, 1);
}

TEST_F(SettingsPage, AutoRunFileIsWrittenExactlyAndOnlyTheProgramsOwnIsDeletedOrOverwritten) {
    struct Case {
        const char* name;
        std::string content;
        bool deleted;
    };
    const Case cases[] = {
        {"written by the program", kOwnAutoRun, true},
        {"the program's, other letter case", "[autorun]\r\nOPEN=quillonvastreneportable\\VORN.EXE\r\n", true},
        {"an installer's", "[autorun]\r\nopen=setup.exe\r\nicon=setup.exe,0\r\n", false},
    };
    ::DeleteFileW(kAutoRunPath);
    open();
    click(kAutoRun);
    EXPECT_TRUE(press(kApply).empty());
    EXPECT_EQ(readTestFile(kAutoRunPath), kOwnAutoRun);
    EXPECT_EQ(saved().autoRun, 1);
    click(kAutoRun);
    EXPECT_TRUE(press(kApply).empty());
    EXPECT_FALSE(pathExists(kAutoRunPath));

    for (const Case& c : cases) {
        writeTestFile(kAutoRunPath, c.content);
        click(kClearOnStart); // any change: Apply runs with Auto Run off
        EXPECT_TRUE(press(kApply).empty()) << c.name;
        EXPECT_EQ(!pathExists(kAutoRunPath), c.deleted) << c.name;
        if (!c.deleted) {
            EXPECT_EQ(readTestFile(kAutoRunPath), c.content) << c.name;
        }
    }

    // With Auto Run ticked, the program's own file is written anew; any other stays as it is, on
    // every Apply, and the user is told each time.
    click(kAutoRun);
    for (const Case& c : cases) {
        writeTestFile(kAutoRunPath, c.content);
        for (int apply = 0; apply < 2; ++apply) {
            click(kClearOnStart);
            const std::vector<SeenBox> boxes = press(kApply);
            if (c.deleted) {
                EXPECT_TRUE(boxes.empty()) << c.name;
                EXPECT_EQ(readTestFile(kAutoRunPath), kOwnAutoRun) << c.name;
                continue;
            }
            ASSERT_EQ(boxes.size(), 1u) << c.name;
            EXPECT_EQ(boxes.front().caption, "Warning");
            EXPECT_EQ(boxes.front().text,
                      "The file \"AutoRun.inf\" at the root of this drive belongs to another "
                      "program. It was left as it is.");
            EXPECT_EQ(readTestFile(kAutoRunPath), c.content) << c.name;
        }
    }
    // A second name of another file is that file's, whatever it holds.
    const wchar_t twin[] = L"C:\\qv-autorun-twin.txt";
    const std::string twinText = cases[1].content;
    ::DeleteFileW(kAutoRunPath);
    writeTestFile(twin, twinText);
    ASSERT_TRUE(::CreateHardLinkW(kAutoRunPath, twin, nullptr));
    click(kClearOnStart);
    EXPECT_EQ(press(kApply).size(), 1u);
    EXPECT_EQ(readTestFile(twin), twinText);
    ::DeleteFileW(twin);

    EXPECT_EQ(saved().autoRun, 1);
    ::DeleteFileW(kAutoRunPath);
}

// Fills the drive to the last byte; the file is removed with the object.
class DriveFiller {
  public:
    explicit DriveFiller(const std::wstring& path) : path_(path) {
        const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return;
        const std::string chunk(65536, 'x');
        for (DWORD size : {65536u, 4096u, 512u, 1u}) {
            DWORD written = 0;
            while (::WriteFile(file, chunk.data(), size, &written, nullptr) && written == size) {
            }
        }
        ::CloseHandle(file);
    }
    ~DriveFiller() { ::DeleteFileW(path_.c_str()); }

  private:
    std::wstring path_;
};

TEST_F(SettingsPage, FullDriveKeepsTheOldSettingsWithOneBox) {
    const wchar_t drive[] = L"Q:\\";
    if (::GetFileAttributesW(drive) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "no small drive Q: here: the machine does not allow mounting one";
    ProgramUnderTest onDrive{builtProgramPath(), L"Q:\\runs"};
    run = &onDrive;
    open();
    const std::string before = readTestFile(onDrive.settingsPath());
    ASSERT_FALSE(before.empty());
    {
        DriveFiller filler(L"Q:\\filler");
        click(kClearOnStart);
        const std::vector<SeenBox> seen = press(kApply);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].caption, "Error");
        EXPECT_EQ(readTestFile(onDrive.settingsPath()), before) << "the old settings stay whole";
        EXPECT_FALSE(pathExists(onDrive.settingsPath() + L".tmp"));
    }
    // With room again, the same Apply saves.
    click(kClearOnExit);
    EXPECT_TRUE(press(kApply).empty());
    EXPECT_EQ(saved().clearOnStart, 1);
}

// A key the program holds cannot be registered by anybody else.
bool heldByAnotherProgram(UINT virtualKey) {
    if (!::RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_SHIFT, virtualKey)) return true;
    ::UnregisterHotKey(nullptr, 1);
    return false;
}

TEST_F(SettingsPage, ApplyRegistersTheHiddenHotKeysToo) {
    open();
    EXPECT_TRUE(heldByAnotherProgram('C')) << "registered at start";
    EXPECT_TRUE(heldByAnotherProgram('E')) << "registered at start";
    for (UINT key : {'M', 'Q', 'H', 'S'})
        EXPECT_FALSE(heldByAnotherProgram(key)) << static_cast<char>(key);
    click(kClearOnStart);
    EXPECT_TRUE(press(kApply).empty());
    for (UINT key : {'C', 'E', 'M', 'Q', 'H', 'S'})
        EXPECT_TRUE(heldByAnotherProgram(key)) << static_cast<char>(key);
    const OptionSet::Settings stored = saved();
    EXPECT_EQ(stored.hotKeyMinimizeAll, options.settings.hotKeyMinimizeAll) << "kept as loaded";
    EXPECT_EQ(stored.hotKeyShowBrowsers, options.settings.hotKeyShowBrowsers);
}

TEST_F(SettingsPage, QuickSelectTicksClearOnExitAndSavesIt) {
    open();
    BoxAnswerer answerer(Answer::button, 1, {}, program.processId());
    program.command(kCmdQuickSelect);
    ASSERT_TRUE(answerer.waitFor(1));
    EXPECT_TRUE(checked(kClearOnExit));
    EXPECT_EQ(saved().clearOnExit, 1);
}

} // namespace
