#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// The room a folder's tree takes on disk, in bytes, as `du -s -x` counts it: the blocks of
// every entry, the folders' own included, a file with several hard links once. Links are
// counted as themselves and never followed, and file systems mounted inside are left out.
// `goOn` is asked once per folder; when it answers false the count stops and nothing is
// returned. What cannot be read counts as nothing.
std::optional<std::uint64_t> SizeOnDisk(const std::string& folder,
                                        const std::function<bool()>& goOn);

}  // namespace platform
