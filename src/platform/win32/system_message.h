#pragma once

#include <string>

namespace platform::win32 {

// The system's own words for an error code or HRESULT ("Access is denied."), on one line.
std::string SystemMessage(unsigned long error);

}  // namespace platform::win32
