#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/machine/unix_file.h"

namespace platform {

// A folder of the Unix file system seen with Windows semantics: names Windows cannot spell show
// as mangled short names, which lead back to their entries; read-only is the owner's lack of
// write permission; hidden, system and archive come from the `user.DOSATTRIB` extended attribute
// (as Wine and Samba keep them), and names starting with a dot are hidden. Symbolic links are
// entries of their own, reported as files: they are never opened as folders and deleting one
// removes the link. A folder reached through another stays on its file system: a file system
// mounted below it is not opened, as `find -xdev` does not enter one.
class UnixFolder : public Folder {
 public:
  // Opens a folder by Unix path (a link in the path itself is followed); null when it fails.
  static std::unique_ptr<UnixFolder> Open(const std::string& path);

  bool List(const std::function<bool(const FolderEntry&)>& each) override;
  std::optional<std::string> FindName(std::string_view name) override;
  std::unique_ptr<Folder> OpenFolder(std::string_view name) override;
  std::optional<std::uint32_t> Attributes(std::string_view name) override;
  // Read through the folder's own descriptor, with no lookup by name.
  std::uint32_t OwnAttributes() override;
  bool SetAttributes(std::string_view name, std::uint32_t attributes) override;
  bool DeleteFile(std::string_view name) override;
  bool RemoveFolder(std::string_view name) override;
  bool CreateFolder(std::string_view name) override;

 private:
  // Only the class's own functions make folders: each comes from an open descriptor.
  struct OwnDescriptor {
    explicit OwnDescriptor() = default;
  };

 public:
  // `name` is the folder's own name in its parent, as the file system spells it.
  UnixFolder(OwnDescriptor, Descriptor folder, std::string name)
      : folder_(std::move(folder)), name_(std::move(name)) {}

 private:
  Descriptor folder_;
  std::string name_;
  bool listing_ = false;
  // A descriptor no listing has read yet stands at its start already.
  bool read_ = false;
};

// An entry's name as the file system spells it and as Windows shows it: the same, or the mangled
// short name of a name Windows cannot spell (windows_names.h).
struct EntryName {
  std::string unixName;
  std::string windowsName;
};

// The entry of an open folder that a Windows name spells exactly, as a listing showed it: the
// entry of that name, or the one a mangled short name stands for. nullopt when there is none, and
// for a name Windows cannot spell, which never reaches the file system.
std::optional<std::string> UnixNameIn(int folder, std::string_view windowsName);
// The entry a name as a user types it means, as Windows compares file names: the one UnixNameIn
// finds, else the first whose Windows name equals it without regard to case (EqualsFolded).
std::optional<EntryName> FindNameIgnoringCase(int folder, std::string_view name);
// How Windows shows an entry of an open folder; nullopt when it cannot be shown at all.
std::optional<std::string> WindowsNameIn(int folder, const std::string& unixName);

// The attributes Windows would show for a Unix entry, given its stat mode, its name and its
// `user.DOSATTRIB` bits (nullopt when it has none: a file then shows as an archive).
std::uint32_t WindowsAttributes(unsigned mode, std::string_view name,
                                std::optional<std::uint32_t> dosAttributes);
// Parses a user.DOSATTRIB value ("0x22", optionally followed by a NUL and more); nullopt when
// it is not written that way.
std::optional<std::uint32_t> ParseDosAttrib(std::string_view value);

}  // namespace platform
