#pragma once

#include <string>

namespace platform {

// Replaces the running program with a fresh start of the same executable, with the same
// arguments and environment. Descriptors opened close-on-exec do not pass to it. Returns only
// when that fails, with the reason.
std::string StartAgain(char** argv);

}  // namespace platform
