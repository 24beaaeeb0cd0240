#include "platform/win32/win32_file_system.h"

#include <string>

#include "platform/win32/file_entries.h"
#include "platform/win32/handles.h"

namespace platform {

namespace {

using win32::ChildPath;
using win32::FileId;
using win32::IsPlainName;
using win32::OpenFolderHandle;
using win32::UniqueHandle;

// One entry of a FindFirstFileA listing.
class Win32Entry : public FolderEntry {
 public:
  explicit Win32Entry(const WIN32_FIND_DATAA& data) : data_(data) {}
  std::string_view name() const override { return data_.cFileName; }
  bool isFolder() const override {
    return (data_.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (data_.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
  }
  std::uint32_t attributes() const override { return data_.dwFileAttributes; }
  std::uint64_t size() const override {
    return (static_cast<std::uint64_t>(data_.nFileSizeHigh) << 32) | data_.nFileSizeLow;
  }

 private:
  const WIN32_FIND_DATAA& data_;
};

bool IsRealFolder(DWORD attributes) {
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
         (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

class Win32Folder : public Folder {
 public:
  // `followsLink`: the folder was opened by a typed path, which may lead through a link at its
  // end, as on Windows; a folder opened by name in its parent never does.
  Win32Folder(std::string path, UniqueHandle handle, FileId id, bool followsLink)
      : path_(std::move(path)), handle_(std::move(handle)), id_(id), followsLink_(followsLink) {}

  bool List(const std::function<bool(const FolderEntry&)>& each) override {
    if (!StillHere()) return false;
    WIN32_FIND_DATAA data;
    win32::UniqueFind search = win32::OwnFind(
        ::FindFirstFileExA(ChildPath(path_, "*").c_str(), FindExInfoBasic, &data,
                           FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    // A drive's root has no dots, so an empty one has nothing at all.
    if (!search) return ::GetLastError() == win32::kErrorFileNotFound;
    do {
      const std::string_view name = data.cFileName;
      if (name == "." || name == "..") continue;
      if (!each(Win32Entry(data))) return true;
    } while (::FindNextFileA(search.get(), &data));
    return ::GetLastError() == ERROR_NO_MORE_FILES;
  }

  std::optional<std::string> FindName(std::string_view name) override {
    if (!IsPlainName(name) || !StillHere()) return std::nullopt;
    WIN32_FIND_DATAA data;
    win32::UniqueFind search =
        win32::OwnFind(::FindFirstFileA(ChildPath(path_, name).c_str(), &data));
    if (!search) return std::nullopt;
    return std::string(data.cFileName);
  }

  std::unique_ptr<Folder> OpenFolder(std::string_view name) override {
    if (!IsPlainName(name) || !StillHere()) return nullptr;
    const std::string path = ChildPath(path_, name);
    std::optional<DWORD> attributes = win32::EntryAttributes(path);
    if (!attributes || !IsRealFolder(*attributes)) return nullptr;
    UniqueHandle handle = OpenFolderHandle(path, false);
    if (!handle) return nullptr;
    // Wine opens what a link leads to, even when asked for the link: so the entry must still
    // be no link once it is open, and what was opened a folder.
    const std::optional<DWORD> opened = win32::AttributesOf(handle.get());
    attributes = win32::EntryAttributes(path);
    const std::optional<FileId> id = win32::IdOf(handle.get());
    if (!opened || !IsRealFolder(*opened) || !attributes || !IsRealFolder(*attributes) || !id) {
      return nullptr;
    }
    return std::make_unique<Win32Folder>(path, std::move(handle), *id, false);
  }

  std::optional<std::uint32_t> Attributes(std::string_view name) override {
    if (!IsPlainName(name) || !StillHere()) return std::nullopt;
    return win32::EntryAttributes(ChildPath(path_, name));
  }

  std::uint32_t OwnAttributes() override {
    return win32::AttributesOf(handle_.get()).value_or(FILE_ATTRIBUTE_DIRECTORY);
  }

  bool SetAttributes(std::string_view name, std::uint32_t attributes) override {
    return IsPlainName(name) && StillHere() &&
           win32::SetEntryAttributes(handle_.get(), path_, name, attributes);
  }

  bool DeleteFile(std::string_view name) override {
    return IsPlainName(name) && StillHere() &&
           win32::DeleteEntryItself(handle_.get(), path_, name, win32::EntryKind::FileOrLink);
  }

  bool RemoveFolder(std::string_view name) override {
    return IsPlainName(name) && StillHere() &&
           win32::DeleteEntryItself(handle_.get(), path_, name, win32::EntryKind::FolderOrLink);
  }

  bool CreateFolder(std::string_view name) override {
    return IsPlainName(name) && StillHere() &&
           ::CreateDirectoryA(ChildPath(path_, name).c_str(), nullptr) != FALSE;
  }

 private:
  // Whether the folder's path leads to the folder that was opened.
  bool StillHere() const {
    UniqueHandle now = OpenFolderHandle(path_, followsLink_);
    if (now && win32::IdOf(now.get()) == id_) return true;
    ::SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }

  std::string path_;
  UniqueHandle handle_;
  FileId id_;
  bool followsLink_;
};

// A typed path as the system takes it: "C:" is the drive's root, and no other path ends in a
// backslash.
std::string FolderPath(std::string_view path) {
  std::string plain(path);
  while (plain.size() > 3 && plain.back() == '\\') plain.pop_back();
  if (plain.size() == 2 && plain[1] == ':') plain += '\\';
  return plain;
}

}  // namespace

std::unique_ptr<Folder> Win32FileSystem::OpenFolder(std::string_view path) {
  const std::string plain = FolderPath(path);
  if (plain.empty()) return nullptr;
  UniqueHandle handle = OpenFolderHandle(plain, true);
  if (!handle) return nullptr;
  const std::optional<DWORD> attributes = win32::AttributesOf(handle.get());
  const std::optional<FileId> id = win32::IdOf(handle.get());
  if (!attributes || (*attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 || !id) return nullptr;
  return std::make_unique<Win32Folder>(plain, std::move(handle), *id, true);
}

}  // namespace platform
