/*
 * Finds the running program's Unix path through the /proc/self/exe link, and its folder, falling
 * back to the current working folder when that link cannot be read.
 */
#include "platform/machine/machine_system_info.h"

#include <filesystem>

namespace platform {

std::string RunningExecutablePath() {
  std::error_code error;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : executable.string();
}

std::string RunningExecutableFolder() {
  const std::string executable = RunningExecutablePath();
  if (executable.empty()) return std::filesystem::current_path().string();
  return std::filesystem::path(executable).parent_path().string();
}

}  // namespace platform
