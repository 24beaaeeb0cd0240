/*
 * Acts as a DDEML client: an instance made on first use, one conversation opened by service and
 * topic, and text requests over it, each name passed as a string handle freed at scope exit.
 * Connect drops any earlier conversation first, Request needs one open, and the destructor
 * disconnects before uninitialising the instance. StartServer stands apart, launching a program
 * with WinExec.
 */
#include "platform/win32/win32_dde.h"

#include <string>
#include <vector>

#include "platform/win32/windows_api.h"

namespace platform {

namespace {

// A client answers no transactions of its own.
HDDEDATA CALLBACK ClientCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  return nullptr;
}

// A DDEML string handle, freed when it goes.
class DdeString {
 public:
  DdeString(DWORD instance, std::string_view text)
      : instance_(instance),
        handle_(::DdeCreateStringHandleA(instance, std::string(text).c_str(), CP_WINANSI)) {}
  // The handle is null when DdeCreateStringHandleA failed, and only a real one is freed.
  ~DdeString() {
    if (handle_) ::DdeFreeStringHandle(instance_, handle_);
  }
  DdeString(const DdeString&) = delete;
  DdeString& operator=(const DdeString&) = delete;
  HSZ get() const { return handle_; }

 private:
  DWORD instance_;
  HSZ handle_;
};

}  // namespace

Win32Dde::~Win32Dde() {
  Disconnect();
  if (instance_ != 0) ::DdeUninitialize(instance_);
}

unsigned long Win32Dde::Instance() {
  if (instance_ == 0) {
    DWORD instance = 0;
    // A failed initialisation leaves instance_ at 0, so the next call tries again.
    if (::DdeInitializeA(&instance, ClientCallback, APPCMD_CLIENTONLY, 0) == DMLERR_NO_ERROR) {
      instance_ = instance;
    }
  }
  return instance_;
}

bool Win32Dde::Connect(std::string_view service, std::string_view topic) {
  Disconnect();
  const DWORD instance = Instance();
  if (instance == 0) return false;
  DdeString serviceName(instance, service);
  DdeString topicName(instance, topic);
  // A null string handle means DDEML could not make it, and no connection is tried without both.
  if (!serviceName.get() || !topicName.get()) return false;
  conversation_ = ::DdeConnect(instance, serviceName.get(), topicName.get(), nullptr);
  return conversation_ != nullptr;
}

std::optional<std::string> Win32Dde::Request(std::string_view item, unsigned timeoutMs) {
  if (!conversation_) return std::nullopt;
  // instance_ is nonzero here, since a conversation exists only after Instance succeeded in
  // Connect.
  DdeString itemName(instance_, item);
  if (!itemName.get()) return std::nullopt;
  HDDEDATA data = ::DdeClientTransaction(nullptr, 0, static_cast<HCONV>(conversation_),
                                         itemName.get(), CF_TEXT, XTYP_REQUEST, timeoutMs, nullptr);
  if (!data) return std::nullopt;
  // The first DdeGetData, with no buffer, returns the data's size; the second copies that many
  // bytes.
  std::vector<char> bytes(::DdeGetData(data, nullptr, 0, 0));
  ::DdeGetData(data, reinterpret_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()), 0);
  ::DdeFreeDataHandle(data);
  std::string answer(bytes.begin(), bytes.end());
  // Bytes "ab\0" give "ab"; with no zero, find returns npos and substr keeps everything.
  return answer.substr(0, answer.find('\0'));
}

void Win32Dde::Disconnect() {
  if (conversation_) ::DdeDisconnect(static_cast<HCONV>(conversation_));
  conversation_ = nullptr;
}

bool Win32Dde::StartServer(std::string_view commandLine, int showCommand) {
  // WinExec returns a value above 31 on success; 0 to 31 are its error codes.
  return ::WinExec(std::string(commandLine).c_str(), static_cast<UINT>(showCommand)) > 31;
}

}  // namespace platform
