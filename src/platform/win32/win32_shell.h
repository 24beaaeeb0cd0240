#pragma once

#include <string>

#include "platform/shell.h"

namespace platform {

// Documents, folders and addresses opened by the shell (ShellExecuteA).
class Win32Shell : public Shell {
 public:
  int ShellExecuteA(std::string_view verb, std::string_view file, std::string_view parameters,
                    std::string_view directory, int showCommand) override;
  // The system's message for the last failure ("The system cannot find the file specified.").
  std::string LastError() const override { return lastError_; }

 private:
  std::string lastError_;
};

}  // namespace platform
