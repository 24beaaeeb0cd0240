#pragma once

// The Windows headers, for the Windows backend alone. The program's own headers name Windows'
// constants and functions as Windows does (REG_SZ, DRIVE_FIXED, DeleteFile), and the Windows
// headers define those names as macros; so the macros are taken back here, and the program's
// constants, numbered as Windows numbers them, stand in for them. Include it in any order with
// the program's headers.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// The rest after windows.h, which they build on.
#include <commctrl.h>
#include <ddeml.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <urlhist.h>
#include <wininet.h>

namespace platform::win32 {

// The registry's root keys.
inline const HKEY kClassesRoot = HKEY_CLASSES_ROOT;
inline const HKEY kCurrentUser = HKEY_CURRENT_USER;
inline const HKEY kLocalMachine = HKEY_LOCAL_MACHINE;
inline const HKEY kUsers = HKEY_USERS;
inline const HKEY kCurrentConfig = HKEY_CURRENT_CONFIG;

// The system's error codes whose names the program's headers take.
constexpr DWORD kErrorFileNotFound = ERROR_FILE_NOT_FOUND;
constexpr DWORD kErrorAccessDenied = ERROR_ACCESS_DENIED;
constexpr DWORD kErrorSharingViolation = ERROR_SHARING_VIOLATION;
constexpr DWORD kErrorInsufficientBuffer = ERROR_INSUFFICIENT_BUFFER;
constexpr DWORD kErrorNoMoreItems = ERROR_NO_MORE_ITEMS;
constexpr DWORD kErrorDirNotEmpty = ERROR_DIR_NOT_EMPTY;

}  // namespace platform::win32

// Names of the program's own (registry_service.h, file_system.h, drives.h, shell.h, dde.h,
// shell_file_operations.h, system_info.h, url_cache.h, error.h, file_service.h).
#undef HKEY_CLASSES_ROOT
#undef HKEY_CURRENT_USER
#undef HKEY_LOCAL_MACHINE
#undef HKEY_USERS
#undef HKEY_CURRENT_CONFIG
#undef REG_NONE
#undef REG_SZ
#undef REG_EXPAND_SZ
#undef REG_BINARY
#undef REG_DWORD
#undef REG_DWORD_BIG_ENDIAN
#undef REG_LINK
#undef REG_MULTI_SZ
#undef REG_QWORD
#undef FILE_ATTRIBUTE_READONLY
#undef FILE_ATTRIBUTE_HIDDEN
#undef FILE_ATTRIBUTE_SYSTEM
#undef FILE_ATTRIBUTE_VOLUME
#undef FILE_ATTRIBUTE_DIRECTORY
#undef FILE_ATTRIBUTE_ARCHIVE
#undef FILE_ATTRIBUTE_REPARSE_POINT
#undef DRIVE_UNKNOWN
#undef DRIVE_NO_ROOT_DIR
#undef DRIVE_REMOVABLE
#undef DRIVE_FIXED
#undef DRIVE_REMOTE
#undef DRIVE_CDROM
#undef DRIVE_RAMDISK
#undef SEM_FAILCRITICALERRORS
#undef SHGFI_SMALLICON
#undef SHGFI_DISPLAYNAME
#undef SHGFI_TYPENAME
#undef SHGFI_SYSICONINDEX
#undef SW_SHOWNORMAL
#undef SW_SHOWMINNOACTIVE
#undef SE_ERR_FNF
#undef SE_ERR_NOASSOC
#undef FO_DELETE
#undef FOF_NOCONFIRMATION
#undef FOF_ALLOWUNDO
#undef FOF_NOERRORUI
#undef ERROR_DIR_NOT_EMPTY
#undef SHERB_NOCONFIRMATION
#undef SHERB_NOPROGRESSUI
#undef SHARD_PATHA
#undef VER_PLATFORM_WIN32_WINDOWS
#undef VER_PLATFORM_WIN32_NT
#undef NORMAL_CACHE_ENTRY
#undef STABLE_CACHE_ENTRY
#undef STICKY_CACHE_ENTRY
#undef TRACK_OFFLINE_CACHE_ENTRY
#undef TRACK_ONLINE_CACHE_ENTRY
#undef SPARSE_CACHE_ENTRY
#undef OCX_CACHE_ENTRY
#undef COOKIE_CACHE_ENTRY
#undef URLHISTORY_CACHE_ENTRY
#undef ERROR_FILE_NOT_FOUND
#undef ERROR_ACCESS_DENIED
#undef ERROR_SHARING_VIOLATION
#undef ERROR_INSUFFICIENT_BUFFER
#undef ERROR_NO_MORE_ITEMS
#undef FormatMessage
#undef DeleteFile
#undef DeleteUrlCacheEntry
