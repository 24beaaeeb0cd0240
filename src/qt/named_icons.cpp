#include "qt/named_icons.h"

#include <QApplication>
#include <QStyle>
#include <string_view>
#include <utility>

namespace qtui {
namespace {

// Theme names of the pictures the drive lists use, and the style's pictures of the same things.
constexpr std::pair<std::string_view, QStyle::StandardPixmap> kStandIns[] = {
    {"drive-harddisk", QStyle::SP_DriveHDIcon},
    {"drive-harddisk-solidstate", QStyle::SP_DriveHDIcon},
    {"drive-removable-media", QStyle::SP_DriveHDIcon},
    {"drive-optical", QStyle::SP_DriveCDIcon},
    {"folder-remote", QStyle::SP_DriveNetIcon},
    {"media-floppy", QStyle::SP_DriveFDIcon},
};

}  // namespace

QIcon NamedIcon(const std::string& name) {
  QIcon standIn;
  for (const auto& [themeName, pixmap] : kStandIns) {
    if (themeName == name && QApplication::style()) {
      standIn = QApplication::style()->standardIcon(pixmap);
    }
  }
  return QIcon::fromTheme(QString::fromStdString(name), standIn);
}

}  // namespace qtui
