#pragma once

#include <sys/stat.h>

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Called after the temporary file of a replacement is written and flushed, before it takes the
// file's name; returning false abandons the replacement as a failure there would.
using BeforeReplace = std::function<bool(const std::string& temporaryPath)>;

struct Replacement {
  // 0 when the file was replaced, else why not (ECANCELED: abandoned before the rename).
  int error = 0;
  // The new file as it was written, before it took the name: whoever looks at the path later
  // may already find someone else's file there.
  struct stat written {};

  bool done() const { return error == 0; }
};

// Replaces the file at a Unix path with `bytes` in one step: one of our temporary files is
// written beside it (temporary_files.h), flushed and renamed over it, then the folder is
// flushed. A symbolic link keeps pointing where it did: its target is replaced. The file keeps
// its permissions; a new one gets those the umask leaves. Anything but a regular file, and a
// file its owner may not write, is left as it is (EACCES), as Windows leaves a read-only file.
Replacement ReplaceUnixFile(const std::string& path, std::string_view bytes,
                            const BeforeReplace& beforeReplace = {});

}  // namespace platform
