#pragma once

#include <string>

#include "platform/date_time_text.h"
#include "platform/registry_service.h"

namespace platform {

// The user's regional settings, as Windows keeps them under HKCU\Control Panel\International (Wine
// fills them from the Unix locale). A missing or unreadable setting keeps Windows' own default.

// The digit grouping character ("sThousand"; ",").
std::string ThousandSeparator(RegistryService& registry);
// The decimal separator ("sDecimal"; ".").
std::string DecimalSeparator(RegistryService& registry);
// The short date and long time pictures and the AM and PM designators ("sShortDate",
// "sTimeFormat", "s1159", "s2359").
DateTimeFormats UserDateTimeFormats(RegistryService& registry);

}  // namespace platform
