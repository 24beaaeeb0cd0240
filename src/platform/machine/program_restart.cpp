#include "platform/machine/program_restart.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/machine/machine_system_info.h"

namespace platform {

namespace {

bool SameFile(const char* a, const char* b) {
  struct stat first {};
  struct stat second {};
  return ::stat(a, &first) == 0 && ::stat(b, &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

}  // namespace

std::string StartAgain(char** argv) {
  // By its path while that still names the file the process runs, so the new start is called
  // by its own name; else through the kernel's link to that file.
  const std::string path = RunningExecutablePath();
  const char* file =
      !path.empty() && SameFile(path.c_str(), "/proc/self/exe") ? path.c_str() : "/proc/self/exe";
  ::execv(file, argv);
  return std::string("The program could not start again: ") + std::strerror(errno);
}

}  // namespace platform
