/*
 * Opens the help, the web site and mail addresses through the platform shell, and turns a failed
 * open into a platform::Error. The error's text names the target, gives the shell's last error
 * and, where no program is associated, says what to install. OpenThroughShell and OpenHelp both
 * treat a ShellExecuteA result of 32 or less as failure, as the Win32 call does, and build the
 * text with CannotOpenMessage.
 */
#include "app/shell_open.h"

#include "app/main_form.h"
#include "platform/error.h"

namespace app {

namespace {

constexpr char kHelpPages[] = "help\\index.html";

}  // namespace

std::string CannotOpenMessage(platform::Shell& shell, int result, const ShellTarget& target) {
  std::string message = std::string(target.what) + " could not be opened.\r" + shell.LastError();
  // A missing opener names its own cure; with no program for the target, ours is the cure.
  if (result == platform::SE_ERR_NOASSOC && !target.cure.empty()) {
    message += "\rInstall " + std::string(target.cure) + ", then try again.";
  }
  return message;
}

void OpenThroughShell(platform::Shell& shell, const ShellTarget& target) {
  const int result =
      shell.ShellExecuteA(target.verb, target.file, target.parameters, "", target.showCommand);
  // Values above 32 mean success; 32 or less is the error code, handed on so the message can test
  // for a missing association.
  if (result <= 32) throw platform::Error(CannotOpenMessage(shell, result, target));
}

void OpenHelp(platform::Shell& shell, const std::string& executableFolder) {
  // The help file beside the program, wherever the program was started from.
  const std::string helpFile = executableFolder + kHelpFile;
  int result = shell.ShellExecuteA("open", helpFile, "", "", platform::SW_SHOWNORMAL);
  if (result > 32) return;
  // Only a missing association or a missing file leads to the HTML pages. Any other failure goes
  // straight to the error, which names the .chm help file even when the pages were tried; the code
  // and reason then come from the second attempt.
  if (result == platform::SE_ERR_NOASSOC || result == platform::SE_ERR_FNF) {
    const std::string pages = executableFolder + kHelpPages;
    result = shell.ShellExecuteA("open", pages, "", "", platform::SW_SHOWNORMAL);
    if (result > 32) return;
  }
  throw platform::Error(
      CannotOpenMessage(shell, result,
                        {"open", helpFile, "", platform::SW_SHOWNORMAL, "The help",
                         "a viewer for .chm help files (such as xchm) or a web browser"}));
}

void OpenWebSite(platform::Shell& shell) {
  const std::string what = std::string("The web site ") + kWebAddress;
  OpenThroughShell(shell,
                   {"open", kWebAddress, "", platform::SW_SHOWNORMAL, what, "a web browser"});
}

void OpenMail(platform::Shell& shell, std::string_view address) {
  const std::string mail = "mailto:" + std::string(address);
  const std::string what = "The mail address " + std::string(address);
  OpenThroughShell(shell, {"open", mail, "", platform::SW_SHOWNORMAL, what, "a mail program"});
}

}  // namespace app
