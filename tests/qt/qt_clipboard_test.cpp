#include <QClipboard>
#include <QGuiApplication>

#include "qt/qt_clipboard.h"
#include "qt_app.h"

namespace {

class QtClipboardTest : public qt_testing::QtTest {};

// Emptying takes what the desktop's clipboard holds, and the selection where there is one; it
// is open to one user at a time, as Windows hands it out.
TEST_F(QtClipboardTest, EmptiesWhatTheDesktopHolds) {
  QClipboard* desktop = QGuiApplication::clipboard();
  ASSERT_NE(desktop, nullptr);
  desktop->setText("secret");
  ASSERT_EQ(desktop->text(), "secret");
  if (desktop->supportsSelection()) desktop->setText("selected", QClipboard::Selection);

  qtui::QtClipboard clipboard;
  EXPECT_FALSE(clipboard.EmptyClipboard());  // not open yet
  ASSERT_TRUE(clipboard.OpenClipboard());
  EXPECT_FALSE(clipboard.OpenClipboard());
  EXPECT_TRUE(clipboard.EmptyClipboard());
  EXPECT_TRUE(clipboard.CloseClipboard());
  EXPECT_FALSE(clipboard.CloseClipboard());

  EXPECT_TRUE(desktop->text().isEmpty());
  if (desktop->supportsSelection()) {
    EXPECT_TRUE(desktop->text(QClipboard::Selection).isEmpty());
  }
}

}  // namespace
