#pragma once

#include <string>

#include "platform/registry_service.h"

namespace platform {

// The user's digit grouping character, as Windows keeps it under HKCU\Control Panel\International
// ("sThousand"; Wine fills it from the Unix locale). A missing or unreadable setting gives ",".
std::string ThousandSeparator(RegistryService& registry);

}  // namespace platform
