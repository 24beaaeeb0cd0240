#pragma once

#include <string>
#include <string_view>

namespace platform {

constexpr int SW_SHOWNORMAL = 1;

// ShellExecuteA's results of 32 or less: the request failed. Numbered as on Windows.
constexpr int SE_ERR_FNF = 2;       // the file or folder is not there
constexpr int SE_ERR_NOASSOC = 31;  // no program is set to open this kind of file or address
// Nothing on the system opens documents at all (no opener to start).
constexpr int SE_ERR_NOOPENER = 0;

class Shell {
 public:
  virtual ~Shell() = default;
  // Opens a document, folder or address with its associated program. A result above 32 means
  // success, as on Windows.
  virtual int ShellExecuteA(std::string_view verb, std::string_view file,
                            std::string_view parameters, std::string_view directory,
                            int showCommand) = 0;
  // Why the last request failed, in the system's words, naming what to install where that is
  // the cure ("xdg-open was not found: install xdg-utils.").
  virtual std::string LastError() const = 0;
};

}  // namespace platform
