#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::win32 {

// Where Wine keeps a Windows path on the Unix side ("/home/bob/.wine/drive_c/x"), asked of
// Wine's own kernel32 (wine_get_unix_file_name). nullopt on Windows, which has no Unix side,
// and for a path Wine cannot map.
std::optional<std::string> WineUnixPath(std::string_view windowsPath);

}  // namespace platform::win32
