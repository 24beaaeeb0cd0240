/*
 * Tests the DDE client wrapper in three settings: a service name no one registers, a server run on
 * its own thread in this process, and a program started from a command line. TestServer's
 * constructor starts the thread and spins until Serve has registered the service and made the
 * thread's message queue, so a Connect just after construction finds the server. Its destructor
 * posts WM_QUIT to that thread and joins it, and Serve then unregisters the name, frees its string
 * handles and uninitializes. Callback is static and has no object, so the instance and the topic
 * handle live in static members that Serve fills.
 */
#include "platform/win32/win32_dde.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "platform/win32/windows_api.h"

namespace platform {
namespace {

constexpr char kService[] = "SparvaneTestServer";
constexpr char kTopic[] = "WWW_GetWindowInfo";

// A DDE server on a thread of its own, as a browser would serve the client: it answers the
// item "-1" with a window's address and title, and never answers the item "slow".
class TestServer {
 public:
  TestServer() : thread_([this] { Serve(); }) {
    while (!ready_) std::this_thread::yield();
  }
  ~TestServer() {
    ::PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }

 private:
  static HDDEDATA CALLBACK Callback(UINT type, UINT, HCONV, HSZ topic, HSZ item, HDDEDATA,
                                    ULONG_PTR, ULONG_PTR) {
    switch (type) {
      // The result is TRUE cast to HDDEDATA only when the topic equals kTopic; any other topic
      // gets FALSE, which is why Connect with "OtherTopic" fails.
      case XTYP_CONNECT:
        return reinterpret_cast<HDDEDATA>(
            static_cast<ULONG_PTR>(::DdeCmpStringHandles(topic, topicName_) == 0));
      case XTYP_REQUEST: {
        char name[64] = {};
        ::DdeQueryStringA(instance_, item, name, sizeof name, CP_WINANSI);
        // CBR_BLOCK leaves the transaction without an answer, so only the client's timeout ends
        // the request; the test gives it 300 ms and expects nullopt.
        if (std::strcmp(name, "slow") == 0) return reinterpret_cast<HDDEDATA>(CBR_BLOCK);
        static const char answer[] = "\"http://www.example.com/\",\"Example\"";
        // sizeof answer counts the closing NUL, so the data handle carries it.
        return ::DdeCreateDataHandle(instance_, reinterpret_cast<BYTE*>(const_cast<char*>(answer)),
                                     sizeof answer, 0, item, CF_TEXT, 0);
      }
      default:
        return nullptr;
    }
  }

  void Serve() {
    // Set before ready_, so the destructor, which can only run after the constructor's wait,
    // always reads the real thread id.
    threadId_ = ::GetCurrentThreadId();
    ::DdeInitializeA(&instance_, Callback, APPCLASS_STANDARD, 0);
    HSZ service = ::DdeCreateStringHandleA(instance_, kService, CP_WINANSI);
    topicName_ = ::DdeCreateStringHandleA(instance_, kTopic, CP_WINANSI);
    ::DdeNameService(instance_, service, nullptr, DNS_REGISTER);
    MSG message;
    ::PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, for WM_QUIT
    // Raised only after the queue exists: PostThreadMessageA fails for a thread with no queue, so
    // a WM_QUIT sent earlier would be lost and join would never return.
    ready_ = true;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) ::DispatchMessageA(&message);
    ::DdeNameService(instance_, service, nullptr, DNS_UNREGISTER);
    ::DdeFreeStringHandle(instance_, service);
    ::DdeFreeStringHandle(instance_, topicName_);
    ::DdeUninitialize(instance_);
  }

  // Shared by every TestServer; two servers alive at once would overwrite each other's instance
  // and topic handle.
  static inline DWORD instance_ = 0;
  static inline HSZ topicName_ = nullptr;
  DWORD threadId_ = 0;
  std::atomic<bool> ready_{false};
  std::thread thread_;
};

// With no server for the name, Connect fails, Request then gives nullopt, and Disconnect is called
// with no conversation open.
TEST(Win32DdeTest, NoServerAnswersForABrowserThatIsNotRunning) {
  Win32Dde dde;
  EXPECT_FALSE(dde.Connect("IExplore", kTopic));
  EXPECT_EQ(dde.Request("-1", 1000), std::nullopt);
  dde.Disconnect();
}

TEST(Win32DdeTest, AServerIsAskedAndItsAnswerOrItsSilenceTold) {
  TestServer server;
  Win32Dde dde;
  EXPECT_FALSE(dde.Connect(kService, "OtherTopic"));
  ASSERT_TRUE(dde.Connect(kService, kTopic));
  EXPECT_EQ(dde.Request("-1", 5000), "\"http://www.example.com/\",\"Example\"");
  // The server blocks this item, so the 300 ms timeout runs out.
  EXPECT_EQ(dde.Request("slow", 300), std::nullopt);
  dde.Disconnect();
  // After Disconnect, a request that succeeded before now gives nullopt.
  EXPECT_EQ(dde.Request("-1", 1000), std::nullopt);
}

TEST(Win32DdeTest, AServerIsStartedFromItsCommandLine) {
  Win32Dde dde;
  // The first command runs and exits at once; the second names no program that can be found.
  EXPECT_TRUE(dde.StartServer("cmd.exe /c exit 0", SW_SHOWMINNOACTIVE));
  EXPECT_FALSE(dde.StartServer("no-such-program-of-sparvane.exe", SW_SHOWMINNOACTIVE));
}

}  // namespace
}  // namespace platform
