/*
 * Keeps one registry file on disk in step with an in-memory WineHive and with the changes not yet
 * written. Refresh compares the file's current identity with the one last read and calls Load only
 * when they differ or no hive is held yet. Load parses the file, or builds an empty hive when the
 * file is missing, then raises the generation and replays every recorded HiveChange through
 * ApplyChange. Save takes the folder's lock, refreshes, writes the hive's text in one replacement,
 * then keeps the written identity and drops the recorded changes. A file that fails to parse is
 * marked broken, and its message is raised again until its identity changes.
 */
#include "platform/machine/wine_hive_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/error.h"
#include "platform/machine/file_lock.h"
#include "platform/machine/unix_file.h"

namespace platform {

namespace {

// Only the first 4096 bytes are searched, and the setting must follow a line break. A missing,
// unreadable or empty file, or a header without the line, gives an empty string.
std::string ArchOfHeader(const std::string& path) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return {};
  char buffer[4096];
  ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
  if (count <= 0) return {};
  std::string_view head(buffer, static_cast<std::size_t>(count));
  std::size_t at = head.find("\n#arch=");
  if (at == std::string_view::npos) return {};
  // 7 is the length of "\n#arch="; the value runs to the line's end, so "\n#arch=win32\r\n" gives
  // "win32".
  std::string_view arch = head.substr(at + 7);
  arch = arch.substr(0, arch.find_first_of("\r\n"));
  return std::string(arch);
}

}  // namespace

WineHiveFile::WineHiveFile(std::string path, std::string relativeTo)
    : path_(std::move(path)), relativeTo_(std::move(relativeTo)) {}

// A new file takes the arch of the first sibling in the same folder that names one, so it matches
// the prefix's other files; "win64" only when none of the three does.
std::string WineHiveFile::NewFileArch() const {
  std::string folder = FolderOf(path_);
  for (const char* sibling : {"system.reg", "user.reg", "userdef.reg"}) {
    std::string arch = ArchOfHeader(folder + "/" + sibling);
    if (!arch.empty()) return arch;
  }
  return "win64";
}

void WineHiveFile::Load() {
  IdentifiedContent read = ReadIdentifiedFile(path_);
  if (read.status == ReadStatus::Unreadable) {
    throw Error("The registry file " + path_ + " cannot be read.");
  }
  // Kept before parsing, so a file that fails to parse keeps this identity; Refresh then raises
  // its message again without rereading until the file changes on disk.
  identity_ = read.identity;
  if (!identity_.exists) {
    hive_.emplace(WineHive::Create(relativeTo_, NewFileArch()));
  } else {
    try {
      hive_.emplace(WineHive::Parse(std::move(read.bytes)));
    } catch (const WineHiveSyntaxError& error) {
      // With no hive held, Hive() raises brokenMessage_ instead of handing out a stale tree.
      hive_.reset();
      broken_ = true;
      brokenMessage_ = "The registry file " + path_ + " cannot be read: " + error.what() +
                       ". It has been left as it is.";
      throw Error(brokenMessage_);
    }
  }
  broken_ = false;
  ++generation_;
  // The generation is raised before the replay so callers look up their keys again in the new
  // tree. Unsaved changes are replayed in the order they were recorded, on top of whatever another
  // writer left.
  for (const HiveChange& change : changes_) ApplyChange(*hive_, change);
}

WineHiveFile::Access WineHiveFile::Refresh() {
  bool refused = false;
  FileIdentity current = CurrentIdentity(path_, refused);
  if (refused) return Access::Refused;
  // An unchanged file is read only when no hive was ever loaded, as on the first call.
  if (current == identity_) {
    if (broken_) throw Error(brokenMessage_);
    if (hive_) return Access::Ready;
  }
  Load();
  return Access::Ready;
}

WineHive& WineHiveFile::Hive() {
  if (!hive_)
    throw Error(broken_ ? brokenMessage_ : "The registry file " + path_ + " is not read.");
  return *hive_;
}

bool WineHiveFile::MayWrite() const {
  bool refused = false;
  // Only the refusal flag matters here; the identity found is thrown away.
  CurrentIdentity(path_, refused);
  return !refused;
}

void WineHiveFile::Record(HiveChange change) {
  changes_.push_back(std::move(change));
}

std::string WineHiveFile::Save(const BeforeReplace& beforeReplace,
                               std::chrono::milliseconds lockWait) {
  // With nothing recorded, success is returned without taking the lock or touching the file.
  if (changes_.empty()) return {};
  auto failed = [this](const std::string& why) {
    return "The registry file " + path_ + " could not be saved: " + why + ".";
  };
  FileLock lock = LockForSaving(path_, lockWait);
  if (!lock) {
    // EWOULDBLOCK means the wait ran out while another save held the lock; any other errno is
    // reported as it stands.
    if (errno != EWOULDBLOCK) return failed(std::strerror(errno));
    return failed("another save in " + FolderOf(path_) +
                  " has not finished; the changes are kept for the next save");
  }
  try {
    // Reading again under the lock means another writer's changes are taken in and ours replayed
    // before writing; a broken file returns its message and is left unwritten.
    if (Refresh() == Access::Refused) return "The registry file " + path_ + " may not be written.";
  } catch (const Error& error) {
    return error.what();
  }
  // After Refresh returns Ready, Load has succeeded at some point, so hive_ holds the tree with
  // every recorded change.
  Replacement replaced = ReplaceUnixFile(path_, hive_->Text(), beforeReplace);
  if (!replaced.done()) {
    return failed(replaced.error == ECANCELED ? "the save was interrupted"
                                              : std::strerror(replaced.error));
  }
  // What was written, not what the path shows now: another writer may have replaced it since.
  identity_ = FileIdentity::Of(replaced.written);
  // Reached only after a successful replacement; every failure path above returns with changes_
  // kept.
  changes_.clear();
  return {};
}

// SetValue creates any missing keys along the path. DeleteValue and DeleteKey on a path that no
// longer exists do nothing. The results of DeleteKey and DeleteValue are ignored, so a key that
// has gained subkeys stays.
void ApplyChange(WineHive& hive, const HiveChange& change) {
  switch (change.kind) {
    case HiveChange::Kind::CreateKey:
      hive.CreatePath(hive.Root(), change.path);
      break;
    case HiveChange::Kind::SetValue:
      hive.SetValue(hive.CreatePath(hive.Root(), change.path), change.name, change.value);
      break;
    case HiveChange::Kind::DeleteValue:
      if (WineHive::Key* key = hive.Find(hive.Root(), change.path)) {
        hive.DeleteValue(*key, change.name);
      }
      break;
    case HiveChange::Kind::DeleteKey:
      if (WineHive::Key* key = hive.Find(hive.Root(), change.path)) hive.DeleteKey(*key);
      break;
  }
}

}  // namespace platform
