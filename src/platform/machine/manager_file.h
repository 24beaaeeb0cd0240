#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// The files Wine's managers keep about their prefixes are small; a larger one is not theirs.
inline constexpr std::size_t kManagerFileLimit = 1 << 20;

// The whole text of a regular file in an open folder, never through a link; nullopt when it
// is missing, not a regular file, larger than `limit` or cannot be read.
std::optional<std::string> ReadManagerFile(int folder, const std::string& name,
                                           std::size_t limit = kManagerFileLimit);

}  // namespace platform
