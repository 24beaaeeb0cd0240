#include "platform/win32/file_entries.h"

#include "platform/file_system.h"
#include "platform/unicode.h"

namespace platform::win32 {

namespace {

// The attributes SetFileAttributesA may set.
constexpr DWORD kSettable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                            FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                            FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool Refuse(DWORD error) {
  ::SetLastError(error);
  return false;
}

// Opens the entry `name` of an open folder as itself for `access`, and makes sure it is: null,
// with the reason in GetLastError, when the system opened what a link leads to, or the entry
// changed from a link to a file or folder (or back) while it was being opened. Others may read
// and write the entry meanwhile, but not rename or delete it.
UniqueHandle OpenEntryItself(HANDLE folder, const std::string& folderPath, std::string_view name,
                             DWORD access) {
  const std::string path = ChildPath(folderPath, name);
  const std::optional<DWORD> before = EntryAttributes(path);
  if (!before) return nullptr;
  UniqueHandle entry = OwnHandle(::CreateFileA(
      path.c_str(), access | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!entry) return nullptr;
  const std::optional<DWORD> opened = AttributesOf(entry.get());
  const std::optional<DWORD> after = EntryAttributes(path);
  const std::optional<std::string> entryPath = FinalPathOf(entry.get());
  const std::optional<std::string> folderFinal = FinalPathOf(folder);
  constexpr DWORD kKind = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY;
  if (!opened || !after || (*before & kKind) != (*opened & kKind) ||
      (*after & kKind) != (*opened & kKind) || !entryPath || !folderFinal ||
      !EqualsFolded(*entryPath, ChildPath(*folderFinal, name))) {
    ::SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  return entry;
}

}  // namespace

std::optional<FileId> IdOf(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(handle, &info)) return std::nullopt;
  return FileId{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

std::optional<DWORD> AttributesOf(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(handle, &info)) return std::nullopt;
  return info.dwFileAttributes;
}

std::string ChildPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (path.empty() || path.back() != '\\') path += '\\';
  path += name;
  return path;
}

bool IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if (static_cast<unsigned char>(c) < 0x20) return false;
    switch (c) {
      case '\\':
      case '/':
      case ':':
      case '*':
      case '?':
      case '"':
      case '<':
      case '>':
      case '|':
        return false;
      default:
        break;
    }
  }
  return true;
}

std::optional<DWORD> EntryAttributes(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return attributes;
}

std::optional<std::string> FinalPathOf(HANDLE handle) {
  char final[MAX_PATH * 3];
  const DWORD length = ::GetFinalPathNameByHandleA(handle, final, sizeof final, 0);
  if (length == 0 || length >= sizeof final) return std::nullopt;
  std::string named(final, length);
  // "\\?\C:\x" is "C:\x", and "\\?\UNC\server\share" is "\\server\share".
  if (named.rfind("\\\\?\\UNC\\", 0) == 0) return "\\" + named.substr(7);
  if (named.rfind("\\\\?\\", 0) == 0) return named.substr(4);
  return named;
}

UniqueHandle OpenFolderHandle(const std::string& path, bool followLink) {
  return OwnHandle(::CreateFileA(
      path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
      FILE_FLAG_BACKUP_SEMANTICS | (followLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT), nullptr));
}

bool DeleteEntryItself(HANDLE folder, const std::string& folderPath, std::string_view name,
                       EntryKind kind) {
  const std::optional<DWORD> attributes = EntryAttributes(ChildPath(folderPath, name));
  if (!attributes) return false;
  const bool link = (*attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  const bool isFolder = (*attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (kind == EntryKind::FileOrLink && isFolder && !link) return Refuse(kErrorAccessDenied);
  if (kind == EntryKind::FolderOrLink && !isFolder) return Refuse(ERROR_DIRECTORY);
  UniqueHandle entry = OpenEntryItself(folder, folderPath, name, DELETE);
  if (!entry) return false;
  // Windows refuses a read-only file and a folder that holds anything, as DeleteFileA and
  // RemoveDirectoryA do.
  FILE_DISPOSITION_INFO disposition{TRUE};
  return ::SetFileInformationByHandle(entry.get(), FileDispositionInfo, &disposition,
                                      sizeof disposition) != FALSE;
}

bool DeleteEntryItself(const std::string& path, EntryKind kind) {
  auto [folderPath, name] = SplitLastName(path);
  if (name.empty()) return Refuse(kErrorAccessDenied);
  UniqueHandle folder = OpenFolderHandle(folderPath, true);
  if (!folder) return false;
  return DeleteEntryItself(folder.get(), folderPath, name, kind);
}

bool SetEntryAttributes(HANDLE folder, const std::string& folderPath, std::string_view name,
                        std::uint32_t attributes) {
  UniqueHandle entry = OpenEntryItself(folder, folderPath, name, FILE_WRITE_ATTRIBUTES);
  if (!entry) return false;
  FILE_BASIC_INFO basic{};  // times of zero stay as they are
  basic.FileAttributes = attributes & kSettable;
  // Zero would leave the attributes as they are; SetFileAttributesA takes it as "none".
  if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
  return ::SetFileInformationByHandle(entry.get(), FileBasicInfo, &basic, sizeof basic) != FALSE;
}

}  // namespace platform::win32
