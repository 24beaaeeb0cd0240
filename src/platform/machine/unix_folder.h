#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/machine/unix_file.h"

namespace platform {

// A folder of the Unix file system seen with Windows semantics: read-only is the owner's lack of
// write permission; hidden, system and archive come from the `user.DOSATTRIB` extended attribute
// (as Wine and Samba keep them), and names starting with a dot are hidden. Symbolic links are
// entries of their own, reported as files: they are never opened as folders and deleting one
// removes the link.
class UnixFolder : public Folder {
 public:
  // Opens a folder by Unix path (a link in the path itself is followed); null when it fails.
  static std::unique_ptr<UnixFolder> Open(const std::string& path);

  bool List(const std::function<bool(const FolderEntry&)>& each) override;
  std::optional<std::string> FindName(std::string_view name) override;
  std::unique_ptr<Folder> OpenFolder(std::string_view name) override;
  std::optional<std::uint32_t> Attributes(std::string_view name) override;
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
  UnixFolder(OwnDescriptor, Descriptor folder) : folder_(std::move(folder)) {}

 private:
  Descriptor folder_;
};

// The first entry of an open folder whose name equals `name` without regard to case, as Windows
// compares file names (EqualsFolded); nullopt when none does or the folder cannot be read.
std::optional<std::string> FindNameIgnoringCase(int folder, std::string_view name);

// The attributes Windows would show for a Unix entry, given its stat mode, its name and its
// `user.DOSATTRIB` bits (nullopt when it has none: a file then shows as an archive).
std::uint32_t WindowsAttributes(unsigned mode, std::string_view name,
                                std::optional<std::uint32_t> dosAttributes);
// Parses a user.DOSATTRIB value ("0x22", optionally followed by a NUL and more); nullopt when
// it is not written that way.
std::optional<std::uint32_t> ParseDosAttrib(std::string_view value);

}  // namespace platform
