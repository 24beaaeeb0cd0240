#pragma once

#include <string>
#include <string_view>

#include "platform/shell.h"

namespace app {

// What the program asks the shell to open, and what to say when it cannot.
struct ShellTarget {
  std::string_view verb;
  std::string_view file;
  std::string_view parameters;
  int showCommand = platform::SW_SHOWNORMAL;
  std::string_view what;  // "The web site", "The folder" ...
  std::string_view cure;  // what to install when no program opens it ("a web browser")
};

// Asks the shell to open a target. When it cannot, raises the error whose box says what could
// not be opened, the shell's reason and what to install.
void OpenThroughShell(platform::Shell& shell, const ShellTarget& target);

// The message of that box.
std::string CannotOpenMessage(platform::Shell& shell, int result, const ShellTarget& target);

// Opens the help beside the executable (a Windows folder with its trailing backslash): the
// compiled help file, or its HTML pages where nothing opens the help file or it is missing.
void OpenHelp(platform::Shell& shell, const std::string& executableFolder);

// The product's web site and its two mail addresses.
void OpenWebSite(platform::Shell& shell);
void OpenMail(platform::Shell& shell, std::string_view address);

}  // namespace app
