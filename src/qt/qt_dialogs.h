#pragma once

#include <QInputDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "ui/dialogs.h"

namespace qtui {

// The file patterns of every picture format the image reader can read, one per format, each
// matching the extension in any letter case ("LOGO.BMP" as well as "logo.bmp").
QStringList PicturePatterns();
// The picture-open dialog's filters: those pictures, then all files.
QString PictureFilter();

// A message box with Windows flags, ready to be shown. Its text keeps to its own lines where
// the screen is wide enough.
std::unique_ptr<QMessageBox> MakeMessageBox(std::string_view text, std::string_view caption,
                                            unsigned flags, QWidget* parent);
// An input box for one line of text, wide enough for its title to show whole.
std::unique_ptr<QInputDialog> MakeInputBox(std::string_view caption, std::string_view prompt,
                                           std::string_view defaultText, QWidget* parent);

// How wide a window must be for a window manager's title bar to show `title` whole, beside
// the window's icon and buttons.
int TitleBarWidth(const QString& title, const QFont& font);

// The program's questions to the user as Qt dialogs.
class QtDialogs : public ui::Dialogs {
 public:
  // Turns the Unix path of a chosen file into the Windows path the program works with.
  using PathToWindows = std::function<std::string(const std::string& unixPath)>;

  explicit QtDialogs(PathToWindows toWindows) : toWindows_(std::move(toWindows)) {}

  int MessageBox(std::string_view text, std::string_view caption, unsigned flags) override;
  std::optional<std::string> InputBox(std::string_view caption, std::string_view prompt,
                                      std::string_view defaultText) override;
  std::optional<std::string> OpenPicture(std::string_view title) override;

 private:
  PathToWindows toWindows_;
};

}  // namespace qtui
