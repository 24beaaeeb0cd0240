#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// Whether Windows can spell a Unix file name as it stands: UTF-8 (the machine's code page), no
// control character, none of \ / : * ? " < > |, and no dot or blank at its end (Windows drops
// those from what it is given, so such a name could never be asked for).
bool IsWindowsName(std::string_view name);

// The 8.3 name Wine-style mangling gives a name Windows cannot spell: up to four characters of
// the name, tildes up to the fifth place, three characters of a hash of the whole name, and up to
// three characters of its extension ("A_B~~KQ3.TMP"). Characters an 8.3 name cannot hold become
// "_". `round` changes the hash, for a name whose first choice is taken in its folder.
std::string MangledShortName(std::string_view unixName, unsigned round);

// The short names of one folder's entries that Windows cannot spell. Each gets a name that no
// other entry of the folder has or gets, compared as Windows compares names, so the name leads
// back to exactly that entry. Names that would clash all move on to another round, none keeping
// the contested name, so a newcomer with the same first choice does not take over the name an
// entry was shown by. The result depends on the folder's names alone, not on their order.
class MangledNames {
 public:
  explicit MangledNames(const std::vector<std::string>& unixNames);

  // nullopt when the entry needs no short name (or is not in the folder).
  std::optional<std::string> ShortNameOf(std::string_view unixName) const;
  // The entry a short name stands for, the short name compared without regard to case; nullopt
  // when no entry is shown by it.
  std::optional<std::string> UnixNameOf(std::string_view shortName) const;

 private:
  std::unordered_map<std::string, std::string> shortByUnix_;
  std::unordered_map<std::string, std::string> unixByShort_;  // keys in upper case
};

// Whether a name Windows was given may be a mangled short name, so that looking it up needs the
// whole folder.
inline bool MayBeMangled(std::string_view name) {
  return name.find('~') != std::string_view::npos;
}

}  // namespace platform
