#pragma once

#include <cstdint>

#include "platform/dde.h"

namespace platform {

// A DDE client through DDEML: one conversation at a time, on the thread that made the service
// (DDEML serves a client on the thread that initialised it).
class Win32Dde : public Dde {
 public:
  Win32Dde() = default;
  ~Win32Dde() override;
  Win32Dde(const Win32Dde&) = delete;
  Win32Dde& operator=(const Win32Dde&) = delete;

  bool Connect(std::string_view service, std::string_view topic) override;
  // An XTYP_REQUEST in CF_TEXT, waiting at most `timeoutMs`; the answer up to its first zero.
  std::optional<std::string> Request(std::string_view item, unsigned timeoutMs) override;
  void Disconnect() override;
  // WinExec: true when the program started.
  bool StartServer(std::string_view commandLine, int showCommand) override;

 private:
  // The DDEML instance, made on first use; 0 when it could not be.
  unsigned long Instance();

  unsigned long instance_ = 0;
  void* conversation_ = nullptr;
};

}  // namespace platform
