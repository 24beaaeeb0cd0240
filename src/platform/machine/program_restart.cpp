#include "platform/machine/program_restart.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::string StartAgain(char** argv) {
  // The file the process runs, even when its path has since been given to another file.
  ::execv("/proc/self/exe", argv);
  return std::string("The program could not start again: ") + std::strerror(errno);
}

}  // namespace platform
