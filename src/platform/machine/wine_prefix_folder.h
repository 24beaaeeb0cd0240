#pragma once

#include <string>

namespace platform {

// Whether an open folder holds a Wine prefix: its registry file system.reg and its folder
// drive_c, both its own (a link to either elsewhere does not count).
bool HoldsWinePrefix(int folder);
// The same for a folder by Unix path; links in the path itself are followed.
bool IsWinePrefix(const std::string& folder);

}  // namespace platform
