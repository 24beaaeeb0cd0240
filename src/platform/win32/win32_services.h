#pragma once

#include "platform/win32/win32_autostart.h"
#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_dde.h"
#include "platform/win32/win32_drives.h"
#include "platform/win32/win32_file_operations.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_files.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_system_info.h"
#include "platform/win32/win32_url_cache.h"
#include "platform/win32/win32_url_history.h"

namespace platform {

// Every platform service of the running Windows, wired together. The program's text is UTF-8,
// and so are the ANSI functions' strings here: the executable's manifest makes UTF-8 the
// process's ANSI code page (activeCodePage), which Windows 10 1903 and later and Wine 8 honour.
// Make it on the thread that runs the program's windows: DDE and COM work on that thread.
class Win32Services {
 public:
  Win32Services() = default;
  Win32Services(const Win32Services&) = delete;
  Win32Services& operator=(const Win32Services&) = delete;

  Win32Registry registry;
  Win32Files files;
  Win32FileSystem fileSystem;
  Win32FileOperations fileOperations{fileSystem};
  Win32Drives drives;
  Win32Clock clock;
  Win32Shell shell;
  Win32SystemInfo system;
  Win32Dde dde;
  Win32UrlCache urlCache;
  Win32UrlHistory urlHistory;
  Win32Autostart autostart;
  Win32Clipboard clipboard;
};

}  // namespace platform
