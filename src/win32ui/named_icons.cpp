#include "win32ui/named_icons.h"

#include <string_view>
#include <utility>

#include <shellapi.h>

namespace win32ui {

namespace {

// The places of the drives' icons among the shell's own, the same on every Windows since 95.
constexpr int kFixedDrive = 8;
constexpr std::pair<std::string_view, int> kShellIcons[] = {
    {"drive-harddisk", kFixedDrive},
    {"drive-harddisk-solidstate", 12},  // a RAM disk
    {"drive-removable-media", 7},
    {"drive-optical", 11},
    {"folder-remote", 9},
    {"media-floppy", 6},
};

}  // namespace

Icon NamedIcon(const std::string& name, int size) {
  int index = kFixedDrive;
  for (const auto& [iconName, shellIndex] : kShellIcons) {
    if (iconName == name) index = shellIndex;
  }
  HICON large = nullptr;
  HICON small = nullptr;
  ExtractIconExA("shell32.dll", index, &large, &small, 1);
  const bool wantSmall = size <= GetSystemMetrics(SM_CXSMICON);
  Icon kept(wantSmall ? small : large);
  Icon other(wantSmall ? large : small);
  return kept;
}

}  // namespace win32ui
