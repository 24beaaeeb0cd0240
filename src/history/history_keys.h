#pragma once

namespace history {

// The addresses typed into the browser's address bar, one text value each (HKEY_CURRENT_USER).
inline constexpr char kTypedUrlsKey[] = "Software\\Microsoft\\Internet Explorer\\TypedURLs";

}  // namespace history
