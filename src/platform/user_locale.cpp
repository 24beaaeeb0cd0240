#include "platform/user_locale.h"

#include "platform/error.h"

namespace platform {

std::string ThousandSeparator(RegistryService& registry) {
  constexpr char kDefault[] = ",";
  try {
    OpenedKey opened =
        registry.OpenKey(RegistryRoot::HKEY_CURRENT_USER, "Control Panel\\International", false);
    if (opened.status != OpenStatus::Opened) return kDefault;
    QueriedValue queried = registry.QueryValue(opened.key, "sThousand");
    registry.CloseKey(opened.key);
    if (queried.status != QueryStatus::Found || queried.value.type != REG_SZ) return kDefault;
    std::string text = queried.value.data;
    if (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
  } catch (const Error&) {
    // A registry file that cannot be read is reported where the program changes it; numbers are
    // shown the usual way meanwhile.
    return kDefault;
  }
}

}  // namespace platform
