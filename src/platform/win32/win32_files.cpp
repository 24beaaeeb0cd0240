/*
 * Reads, checks, replaces and deletes whole files by path through the Win32 file functions.
 * Replacing first resolves an existing path to the file it finally leads to. It then writes the
 * new bytes into a fresh temporary file in that file's folder, flushes it, and moves it over the
 * target in one call. Every failing write-side call stores the system's message through Failed and
 * returns false, and LastError reports that message.
 */
#include "platform/win32/win32_files.h"

#include <atomic>
#include <cstdio>
#include <optional>

#include "platform/file_system.h"
#include "platform/win32/file_entries.h"
#include "platform/win32/handles.h"
#include "platform/win32/system_message.h"

namespace platform {

namespace {

using win32::UniqueHandle;

// A name for the temporary file that no other writer uses.
std::string TemporaryName(const std::string& path) {
  // Shared by all calls and atomic, so replacements made at the same tick still mix in different
  // counts.
  static std::atomic<unsigned> counter{0};
  auto [folder, name] = SplitLastName(path);
  char suffix[16];
  // Eight hex digits mixed from the process id, the tick count and the counter; the dotted name is
  // placed in the target's own folder through ChildPath.
  std::snprintf(suffix, sizeof suffix, "%08lx",
                static_cast<unsigned long>(::GetCurrentProcessId() * 2654435761u ^
                                           ::GetTickCount() ^ (counter++ << 20)));
  return win32::ChildPath(folder, "." + name + ".sparvane-" + suffix);
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    // WriteFile takes a DWORD count, so each call writes at most 1 GiB; a 3 GiB view takes at
    // least three rounds, each dropping what was written.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    // A call that writes nothing counts as a failure, or the loop would never end.
    if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

FileContent Win32Files::ReadWholeFile(std::string_view path) {
  const std::string file(path);
  // Sharing read, write and delete lets other programs keep using the file while it is read.
  UniqueHandle opened = win32::OwnHandle(::CreateFileA(
      file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!opened) {
    const DWORD error = ::GetLastError();
    // Only a missing file or a missing folder on the path counts as Missing; any other open
    // failure, such as denied access, is Unreadable.
    const bool missing = error == win32::kErrorFileNotFound || error == ERROR_PATH_NOT_FOUND;
    return {missing ? ReadStatus::Missing : ReadStatus::Unreadable, {}};
  }
  FileContent content{ReadStatus::Ok, {}};
  char buffer[65536];
  for (;;) {
    DWORD count = 0;
    // A failure part way drops what was read so far, so half a file is never returned as Ok.
    if (!::ReadFile(opened.get(), buffer, sizeof buffer, &count, nullptr)) {
      return {ReadStatus::Unreadable, {}};
    }
    // Zero bytes read marks the end of the file; content grows by at most 64 KiB per round.
    if (count == 0) break;
    content.bytes.append(buffer, count);
  }
  return content;
}

bool Win32Files::FileExists(std::string_view path) {
  const DWORD attributes = ::GetFileAttributesA(std::string(path).c_str());
  // Folders and paths whose attributes cannot be read, missing ones among them, count as absent.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool Win32Files::ReplaceWholeFile(std::string_view path, std::string_view bytes) {
  std::string target(path);
  std::optional<DWORD> attributes = win32::EntryAttributes(target);
  if (attributes) {
    // The file is replaced where it really lies, so a link keeps leading to it (Wine shows a
    // link to a file as the file itself).
    UniqueHandle existing = win32::OwnHandle(
        ::CreateFileA(target.c_str(), FILE_READ_ATTRIBUTES,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    // Backup semantics let the open succeed on a folder as well, so a folder at the path reaches
    // the folder check below.
    std::optional<std::string> final = existing ? win32::FinalPathOf(existing.get()) : std::nullopt;
    if (!final) return Failed(::GetLastError());
    target = *final;
    // Attributes are read again from the resolved file, so the read-only and folder checks judge
    // what will really be replaced.
    attributes = win32::AttributesOf(existing.get());
  }
  if (attributes && (*attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) {
    return Failed(win32::kErrorAccessDenied);
  }

  std::string temporary;
  UniqueHandle file;
  // At most 16 names are tried. Only a name that is already taken leads to another try; any other
  // error ends the loop and is reported.
  for (int attempt = 0; !file && attempt < 16; ++attempt) {
    temporary = TemporaryName(target);
    file = win32::OwnHandle(::CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file && ::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (!file) return Failed(::GetLastError());
  const bool written = WriteAll(file.get(), bytes) && ::FlushFileBuffers(file.get());
  // Saved before the handle is closed, because closing may change the last error.
  const DWORD writeError = ::GetLastError();
  file.reset();
  if (!written) {
    ::DeleteFileA(temporary.c_str());
    return Failed(writeError);
  }
  // The file keeps its looks (hidden, system); a new one is an archive, as Windows makes it.
  const DWORD kept =
      attributes
          ? *attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE)
          : FILE_ATTRIBUTE_ARCHIVE;
  ::SetFileAttributesA(temporary.c_str(), kept ? kept : FILE_ATTRIBUTE_NORMAL);
  // Replace-existing lets the move go over the old file. Write-through makes the call return only
  // once the move is written. A failed move deletes the temporary file, so none is left beside the
  // target.
  if (!::MoveFileExA(temporary.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD moveError = ::GetLastError();
    ::DeleteFileA(temporary.c_str());
    return Failed(moveError);
  }
  return true;
}

bool Win32Files::DeleteFile(std::string_view path) {
  return win32::DeleteEntryItself(std::string(path), win32::EntryKind::FileOrLink) ||
         Failed(::GetLastError());
}

bool Win32Files::Failed(unsigned long error) {
  lastError_ = win32::SystemMessage(error);
  return false;
}

}  // namespace platform
