/*
 * Asks FormatMessageA for the system's text of an error code in a 1024-byte buffer, then trims its
 * line end.
 */
#include "platform/win32/system_message.h"

#include "platform/win32/windows_api.h"

namespace platform::win32 {

std::string SystemMessage(unsigned long error) {
  char text[1024];
  DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, 0, text, sizeof text, nullptr);
  std::string message(text, length);
  // The system ends its messages with a line break.
  while (!message.empty() &&
         (message.back() == '\n' || message.back() == '\r' || message.back() == ' ')) {
    message.pop_back();
  }
  // FormatMessageA returns length 0 when it has no text, so a code n with no text reads "Error
  // n.".
  if (message.empty()) message = "Error " + std::to_string(error) + ".";
  return message;
}

}  // namespace platform::win32
