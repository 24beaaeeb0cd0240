#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win32/handles.h"

// Entries of folders acted on as themselves: a link or junction is the link, never what it
// points to. Windows opens a reparse point itself when asked to (FILE_FLAG_OPEN_REPARSE_POINT),
// but Wine 8 follows a Unix symbolic link all the same, shows a link to a file as the file, and
// its DeleteFileA and SetFileAttributesA reach the link's target. So every change goes through
// a handle that is checked to be the entry itself: the system's final path of what it opened
// must be the folder's own final path and the entry's name, which it is not for a link that was
// followed. A link the system will not open as itself is left alone.
namespace platform::win32 {

// The identity of an opened file or folder: its volume and its number there.
struct FileId {
  DWORD volume = 0;
  DWORD high = 0;
  DWORD low = 0;
  bool operator==(const FileId&) const = default;
};
std::optional<FileId> IdOf(HANDLE handle);
std::optional<DWORD> AttributesOf(HANDLE handle);

// A folder's path and a name in it.
std::string ChildPath(std::string_view folder, std::string_view name);
// A name a folder can hold: one component, with no wildcard, separator, stream mark or control
// character (which Windows never allows in a name), and not "." or "..".
bool IsPlainName(std::string_view name);

// The attributes of an entry itself (a link's own, where the system tells it); nullopt when there
// is no such entry.
std::optional<DWORD> EntryAttributes(const std::string& path);
// The path the system knows an open file or folder by, all links on the way resolved, without
// the "\\?\" mark; nullopt when it does not tell.
std::optional<std::string> FinalPathOf(HANDLE handle);

// What an entry may be for a deletion.
enum class EntryKind {
  FileOrLink,    // DeleteFile: a file, or any link itself; never a folder
  FolderOrLink,  // RemoveFolder: an empty folder, or a link to a folder itself
};
// Deletes the entry `name` of the open folder `folder` (at `folderPath`) itself, as the system
// deletes it (a read-only file, a folder that is not empty stay). False, with the reason in
// GetLastError, when it stays.
bool DeleteEntryItself(HANDLE folder, const std::string& folderPath, std::string_view name,
                       EntryKind kind);
// The same by a typed path, through the folder that holds the entry.
bool DeleteEntryItself(const std::string& path, EntryKind kind);
// Sets the attributes of the entry itself. False, with the reason in GetLastError, when not.
bool SetEntryAttributes(HANDLE folder, const std::string& folderPath, std::string_view name,
                        std::uint32_t attributes);

// Opens a folder to hold it, by a typed path (a link at its end followed, as Windows follows
// it) or as the entry itself. Others may still do anything with it, the program's own removal
// of it included.
UniqueHandle OpenFolderHandle(const std::string& path, bool followLink);

}  // namespace platform::win32
