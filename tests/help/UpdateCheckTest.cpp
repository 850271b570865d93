// The update check against a web server of the test's own, through the real page: every answer
// the maker's server might give, a server that never answers or never stops, and aborts.
#include "tests/help/HelpPagesFixture.h"
#include "tests/help/LocalHttpServer.h"
#include "tests/support/Screenshot.h"

#include <string>

namespace {

const int kCheck = 1042;
const int kStatus = 1043;
const int kCancel = 1045;
const int kYes = 1;

const std::string kHeader = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";
const std::string kSite = "http://www.tandrel.example";
const std::string kConnecting = "Connecting to " + kSite + " ...\r\n";
const std::string kConnected = kConnecting + "Connected\r\nGetting information\r\n";
const std::string kInformationFailed = "Getting information failed.\r\nWe recommend you to visit " + kSite +
                                       ", to download and install the latest version\r\n";
const std::string kFailed = "Failed\r\nPlease visit " + kSite + " to download the latest version\r\n";
const std::string kCannotConnect =
    "Cannot connect to Tandrel\r\n"
    "Please check your internet connection, firewall and Windows firewall settings\r\n"
    "Please visit " +
    kSite + " to download the latest version\r\n";
// What a network that wants a sign-in first answers in place of the version file: status 200, an
// empty line and lines with semicolons.
const std::string kPortalPage =
    "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n<html><head><style>\n"
    "body{margin:0;padding:0}\n\np{color:#333;font:12px sans-serif;}\n</style></head>"
    "<body><p>Sign in&nbsp;to use this network</p></body></html>\n";
const std::string kNormalAnswer = kHeader + "Spring release\n\n7.9;7.7;Upgrade from 7.7\n";
const std::string kNormalStatus =
    "Spring release\r\n\r\n\r\nThe latest version of Quillonvastrene Portable is 7.9\r\n";

class UpdateCheckTest : public ShellTest {
  protected:
    void TearDown() override {
        ::SetEnvironmentVariableW(L"QV_TEST_UPDATE_SERVER", nullptr);
        ::SetEnvironmentVariableW(L"QV_TEST_UPDATE_TIME_LIMIT", nullptr);
    }

    // Starts the program with its checks sent to 127.0.0.1:port, on the update page.
    void startOnThePage(unsigned short port) {
        const std::wstring server = L"127.0.0.1:" + std::to_wstring(port);
        ::SetEnvironmentVariableW(L"QV_TEST_UPDATE_SERVER", server.c_str());
        main = startWith(options);
        ASSERT_TRUE(main);
        program.command(kCmdCheckLatestVersion);
        check = controlIn(main, kCheck);
        status = controlIn(main, kStatus);
        cancel = controlIn(main, kCancel);
        ASSERT_TRUE(check && status && cancel);
        ASSERT_TRUE(waitUntil([&] { return ::IsWindowVisible(status) != FALSE; }));
    }

    bool idle() const { return ::IsWindowEnabled(check) && !::IsWindowEnabled(cancel); }

    // Presses "Check for updates" and waits for the check's end; the status it ended with.
    std::string runCheck() {
        const std::string before = controlText(status);
        click(check);
        // The text first: once it changed the check has begun, and only its end makes the page idle.
        EXPECT_TRUE(waitUntil([&] { return controlText(status) != before && idle(); }));
        return controlText(status);
    }

    // Presses "Check for updates" and waits until the check has got as far as the text says.
    void startCheckUntil(const std::string& shown) {
        click(check);
        EXPECT_TRUE(waitUntil([&] { return controlText(status).find(shown) != std::string::npos; }));
        EXPECT_TRUE(::IsWindowEnabled(cancel));
        EXPECT_FALSE(::IsWindowEnabled(check));
    }

    // Cancel, and Yes to the question; the question as it was seen.
    SeenBox abortCheck(const std::string& screenshot = {}) {
        const std::vector<SeenBox> seen = answering(
            kYes, 1, [&] { click(cancel); }, screenshot);
        return seen.empty() ? SeenBox{} : seen.front();
    }

    HWND main = nullptr, check = nullptr, status = nullptr, cancel = nullptr;
};

TEST_F(UpdateCheckTest, EachAnswerOfTheServerEndsInItsOwnStatus) {
    LocalHttpServer server;
    ASSERT_NE(server.port(), 0);
    startOnThePage(server.port());
    EXPECT_EQ(controlText(status), "Please click the 'Check for updates' button");
    EXPECT_TRUE(idle());

    struct {
        const char* name;
        std::string answer;
        std::string status;
    } cases[] = {
        {"a normal version file", kNormalAnswer, kNormalStatus},
        {"lines ended by CR LF", kHeader + "Spring release\r\n\r\n7.9;7.7;x\r\n",
         kConnected + kInformationFailed},
        {"only 7.7", kHeader + "\n\n7.7;7.6;x\n",
         "The latest version of Quillonvastrene Portable is 7.7\r\nYou have the latest version\r\n"},
        {"a version 7 without minor", kHeader + "\n\n7;6.5;x\n",
         "The latest version of Quillonvastrene Portable is 7.0\r\nYou have the latest version\r\n"},
        {"no end of the header", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n", kConnected + kFailed},
        {"newer, nothing meant for 7.7", kHeader + "\n\n8.1;8.0;x\n",
         "The latest version of Quillonvastrene Portable is 8.1\r\nYou have Quillonvastrene Portable 7.7\r\n"
         "We recommend you to visit " +
             kSite + ", to download and install the latest version\r\n\r\n"},
        {"a 404 whose body holds an empty line", "HTTP/1.0 404 Not Found\r\n\r\nNot found\n\n",
         kConnected + kFailed},
        {"a portal's sign-in page", kPortalPage, kConnected + kInformationFailed},
        {"a 404 body with a version line", "HTTP/1.0 404 Not Found\r\n\r\nMoved\n\n8.2;7.7;x\n",
         kConnected + kFailed},
        {"7.9 for 7.7 and 8.0 for 6.5", kHeader + "\n\n7.9;7.7;from 7.7\n8.0;6.5;from 6.5\n",
         "The latest version of Quillonvastrene Portable is 8.0\r\n"},
    };
    // Each status differs from the one before: a check is seen to end by its text changing.
    for (const auto& c : cases) {
        server.answerWith(c.answer);
        EXPECT_EQ(runCheck(), c.status) << c.name;
    }
    saveScreenshot(main, "update-page-8.0-offered"); // the last case

    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), std::size(cases));
    EXPECT_EQ(requests.front(),
              "GET http://www.tandrel.example/Version.Txt HTTP/1.0\r\n"
              "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
              "User-Agent: Mozilla/4.0\r\nHost: www.tandrel.example\r\nPragma: no-cache\r\n\r\n");
}

TEST_F(UpdateCheckTest, ARefusedConnectionSaysSo) {
    startOnThePage(refusingPort());
    EXPECT_EQ(runCheck(), kConnecting + kCannotConnect);
    saveScreenshot(main, "update-page-refused");
}

TEST_F(UpdateCheckTest, AbortingASilentServerEndsTheCheckAndASecondCheckRunsInFull) {
    LocalHttpServer server;
    server.keepSilent();
    startOnThePage(server.port());
    startCheckUntil("Getting information");
    ASSERT_TRUE(waitUntil([&] { return server.holdingSilently(); }));

    // Esc asks too; No: the check goes on.
    const std::vector<SeenBox> kept =
        answering(2, 1, [&] { ::PostMessageW(cancel, WM_KEYDOWN, VK_ESCAPE, 0); });
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.front().text, "Do you want to abort checking?");
    EXPECT_TRUE(::IsWindowEnabled(cancel));
    EXPECT_TRUE(server.holdingSilently());

    const SeenBox question = abortCheck("update-abort-question");
    EXPECT_EQ(question.caption, "Warning");
    EXPECT_EQ(question.text, "Do you want to abort checking?");
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    EXPECT_EQ(controlText(status), kConnected + kFailed);

    server.answerWith(kNormalAnswer);
    EXPECT_EQ(runCheck(), kNormalStatus);
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(UpdateCheckTest, AbortWhileTheConnectHangsKeepsTheWindowAnswering) {
    FullListener listener;
    ASSERT_NE(listener.port(), 0);
    startOnThePage(listener.port());
    startCheckUntil(kConnecting);
    abortCheck();
    // Were the page waiting for the connect, the window would not answer until the system gives up.
    DWORD_PTR ignored = 0;
    EXPECT_TRUE(::SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored));
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    EXPECT_EQ(controlText(status), kConnecting + kFailed);
}

// The program's limit is a minute; the test gives it a second and a half. Both a server that
// takes the request and says nothing and a connect that never completes end the check.
TEST_F(UpdateCheckTest, ACheckThatRunsOutOfTimeEndsAsFailedWithoutAnAbort) {
    ::SetEnvironmentVariableW(L"QV_TEST_UPDATE_TIME_LIMIT", L"1500");
    LocalHttpServer server;
    server.keepSilent();
    startOnThePage(server.port());
    EXPECT_EQ(runCheck(), kConnected + kCannotConnect);
    EXPECT_EQ(server.requests().size(), 1u);
    ASSERT_TRUE(exitProgram());

    FullListener listener;
    ASSERT_NE(listener.port(), 0);
    startOnThePage(listener.port());
    EXPECT_EQ(runCheck(), kConnecting + kCannotConnect);
}

TEST_F(UpdateCheckTest, AServerThatNeverStopsIsCutOffAndItsAnswerParsed) {
    LocalHttpServer server;
    server.sendEndlessly();
    startOnThePage(server.port());
    EXPECT_EQ(runCheck(), kConnected + kInformationFailed);
    // The program closed the connection by itself, after about a mebibyte.
    EXPECT_TRUE(waitUntil([&] { return server.endlessAnswerCut(); }));
    EXPECT_GE(server.bytesSent(), 1024u * 1024u - 65536u);
}

} // namespace
