/*
 * Maps a Windows path to its Unix path through a kernel32 export that is found once; the answer is
 * copied before Wine's buffer is freed.
 */
#include "platform/win32/wine_paths.h"

#include "platform/unicode.h"
#include "platform/win32/handles.h"

namespace platform::win32 {

std::optional<std::string> WineUnixPath(std::string_view windowsPath) {
  using UnixFileName = char*(CDECL*)(const WCHAR*);
  // Looked up on the first call only; null when kernel32 lacks the export, and then every call
  // returns nullopt.
  static const UnixFileName unixFileName =
      ProcOf<UnixFileName>(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name");
  if (!unixFileName) return std::nullopt;
  const std::u16string wide = Utf8ToUtf16(windowsPath);
  char* unixPath = unixFileName(reinterpret_cast<const WCHAR*>(wide.c_str()));
  if (!unixPath) return std::nullopt;
  std::string result(unixPath);
  // Wine hands its answer over from the process heap.
  ::HeapFree(::GetProcessHeap(), 0, unixPath);
  return result;
}

}  // namespace platform::win32
