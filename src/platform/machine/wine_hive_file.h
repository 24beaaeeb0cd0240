#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/file_identity.h"
#include "platform/machine/file_replacement.h"
#include "platform/machine/wine_hive.h"

namespace platform {

// A change made to a hive, kept until it is saved so that it can be made again on the file as
// someone else left it.
struct HiveChange {
  enum class Kind { CreateKey, SetValue, DeleteValue, DeleteKey };
  Kind kind = Kind::CreateKey;
  std::string path;  // from the hive's root, backslash-separated
  std::string name;  // the value's name
  wine::HiveValue value;
};

// One registry file of a machine (system.reg, user.reg, userdef.reg). It is read when first
// needed and read again when someone else changed it on disk (its size, time or inode differ
// from what was read), the changes not yet saved being made again on what was read. A missing
// file reads as an empty hive and is created by the first save.
class WineHiveFile {
 public:
  // `relativeTo` is the header's root for a file that has to be created ("REGISTRY\Machine").
  WineHiveFile(std::string path, std::string relativeTo);

  enum class Access { Ready, Refused };
  // Makes Hive() current. Refused when the file or its folder may not be written (or the file
  // not read); the hive is then not to be used. Throws platform::Error, naming the file and
  // the line, for a file that does not follow Wine's format; such a file is never written.
  Access Refresh();
  // The hive as last read; raises the file's error when it could not be parsed.
  WineHive& Hive();
  // Whether the file and its folder may be written now, without reading anything.
  bool MayWrite() const;
  // Changes whenever the hive is read again, so that keys found before are looked up again.
  std::uint64_t Generation() const { return generation_; }

  void Record(HiveChange change);
  bool HasChanges() const { return !changes_.empty(); }
  // Writes the file when it has changes, in one step (ReplaceUnixFile). The save holds the
  // folder's save lock (LockForSaving) from reading the file again, when someone changed it,
  // to the rename, waiting at most `lockWait` for it. Empty on success, else the reason, for
  // the user. The changes stay held when the save fails.
  std::string Save(const BeforeReplace& beforeReplace, std::chrono::milliseconds lockWait);

  const std::string& Path() const { return path_; }

 private:
  void Load();
  std::string NewFileArch() const;

  std::string path_;
  std::string relativeTo_;
  std::optional<WineHive> hive_;
  FileIdentity identity_;
  bool broken_ = false;
  std::string brokenMessage_;
  std::uint64_t generation_ = 0;
  std::vector<HiveChange> changes_;
};

// Makes a recorded change on a hive; what no longer applies is passed over.
void ApplyChange(WineHive& hive, const HiveChange& change);

}  // namespace platform
