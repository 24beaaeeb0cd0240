#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/autostart.h"

namespace platform {

// The program's entry in the desktop's autostart folder (by the freedesktop.org desktop entry and
// autostart rules): it starts this executable on this machine when the user logs in.
// Each machine has an entry of its own, named after it, as each machine has its own Run value.
// The entry names its machine on a line of its own; a file by that name without that line is
// another program's, and is neither replaced nor removed.
class XdgAutostart : public Autostart {
 public:
  // `folder`: the autostart folder; `executable`: this program's Unix path; `prefix`: the
  // machine's folder, which `embedded` tells is the program's own machine rather than a Wine
  // prefix chosen through WINEPREFIX.
  XdgAutostart(std::string folder, std::string executable, const std::string& prefix,
               bool embedded);

  bool Register() override;
  bool Unregister() override;

  const std::string& EntryPath() const { return entryPath_; }
  // The entry's text; nullopt when a path cannot be written in a desktop entry (bytes that are
  // not UTF-8, control characters other than line breaks and tabs).
  std::optional<std::string> EntryText() const;

 private:
  enum class Occupant { None, Ours, Foreign };
  Occupant WhoHoldsTheName() const;
  std::optional<std::string> MachineLine() const;

  std::string folder_;
  std::string executable_;
  std::string prefix_;
  bool embedded_;
  std::string entryPath_;
};

// The user's autostart folder: $XDG_CONFIG_HOME/autostart, else ~/.config/autostart; empty
// when there is no home folder to find it in (nothing is then registered).
std::string AutostartFolderFromEnvironment();

// The value of an Exec key that runs `argv`: each argument quoted by the freedesktop.org desktop
// entry rules, then the whole escaped as a string value. nullopt when an argument cannot
// be written (see EntryText).
std::optional<std::string> ExecValue(const std::vector<std::string>& argv);

}  // namespace platform
