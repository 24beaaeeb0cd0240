#include "platform/user_locale.h"

#include "platform/error.h"

namespace platform {
namespace {

constexpr char kInternationalKey[] = "Control Panel\\International";

// One text value of the user's regional settings, or the default when it is missing, not text or
// cannot be read.
std::string International(RegistryService& registry, const char* name, std::string fallback) {
  try {
    RegKey key = RegKey::Open(registry, RegistryRoot::HKEY_CURRENT_USER, kInternationalKey, false);
    if (!key) return fallback;
    QueriedValue queried = registry.QueryValue(key.handle(), name);
    if (queried.status != QueryStatus::Found || queried.value.type != REG_SZ) return fallback;
    std::string text = queried.value.data;
    if (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
  } catch (const Error&) {
    // A registry file that cannot be read is reported where the program changes it; texts are
    // shown the usual way meanwhile.
    return fallback;
  }
}

}  // namespace

std::string ThousandSeparator(RegistryService& registry) {
  return International(registry, "sThousand", ",");
}

std::string DecimalSeparator(RegistryService& registry) {
  return International(registry, "sDecimal", ".");
}

DateTimeFormats UserDateTimeFormats(RegistryService& registry) {
  const DateTimeFormats defaults;
  DateTimeFormats formats;
  formats.shortDate = International(registry, "sShortDate", defaults.shortDate);
  formats.longTime = International(registry, "sTimeFormat", defaults.longTime);
  formats.amDesignator = International(registry, "s1159", defaults.amDesignator);
  formats.pmDesignator = International(registry, "s2359", defaults.pmDesignator);
  return formats;
}

}  // namespace platform
