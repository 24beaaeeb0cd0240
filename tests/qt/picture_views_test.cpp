#include <QImage>
#include <QImageReader>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <memory>

#include "qt/edit_views.h"
#include "qt/picture_view.h"
#include "qt/qt_dialogs.h"
#include "qt_app.h"
#include "ui/edit_field.h"
#include "ui/picture_box.h"

namespace {

// Whether a file name shows under a pattern, matched with letter case, as a file dialog on a
// case-sensitive file system may match it.
bool Shows(const QString& pattern, const QString& name) {
  return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
      .match(name)
      .hasMatch();
}

bool AnyShows(const QStringList& patterns, const QString& name) {
  for (const QString& pattern : patterns) {
    if (Shows(pattern, name)) return true;
  }
  return false;
}

class PictureViews : public qt_testing::QtTest {};

TEST_F(PictureViews, TheOpenDialogOffersEveryReadableFormatInAnyLetterCase) {
  const QStringList patterns = qtui::PicturePatterns();
  const QList<QByteArray> formats = QImageReader::supportedImageFormats();
  ASSERT_FALSE(formats.isEmpty());
  for (const QByteArray& format : formats) {
    const QString extension = QString::fromLatin1(format);
    SCOPED_TRACE(extension.toStdString());
    EXPECT_TRUE(AnyShows(patterns, "picture." + extension.toLower()));
    EXPECT_TRUE(AnyShows(patterns, "PICTURE." + extension.toUpper()));
  }
  for (const char* name : {"LOGO.BMP", "Logo.Bmp", "photo.JPG", "scan.Png"}) {
    EXPECT_TRUE(AnyShows(patterns, name)) << name;
  }
  for (const char* name : {"notes.txt", "logo.bmp.txt", "bmp"}) {
    EXPECT_FALSE(AnyShows(patterns, name)) << name;
  }
  // Each format once, however the reader spells it.
  QStringList unique = patterns;
  EXPECT_EQ(unique.removeDuplicates(), 0);
  EXPECT_TRUE(qtui::PictureFilter().startsWith("Pictures (" + patterns.join(' ') + ")"));
  EXPECT_TRUE(qtui::PictureFilter().endsWith(";;All files (*)"));
}

// A picture of two colours, left and right, fills the whole box: stretched, not kept in shape.
TEST_F(PictureViews, ALoadedPictureIsStretchedToTheBox) {
  ui::PictureBox picture("imgTest", ui::PictureBox::Role::Image);
  std::unique_ptr<QWidget> view(qtui::MakePictureView(picture, nullptr, {}));
  const QSize box = view->size();
  ASSERT_GT(box.width(), 20);
  ASSERT_GT(box.height(), 20);
  // Wider than the box, in proportion: kept in shape it would leave bands above and below.
  constexpr QRgb kRed = 0xFFFF0000;
  constexpr QRgb kBlue = 0xFF0000FF;
  picture.setImage(ui::Image{4, 1, {kRed, kRed, kBlue, kBlue}});
  EXPECT_EQ(view->size(), box);  // the box keeps its size whatever the picture's

  const QImage shown = view->grab().toImage();
  const int x1 = box.width() / 4;
  const int x2 = box.width() * 3 / 4;
  for (int y : {3, box.height() / 2, box.height() - 4}) {
    SCOPED_TRACE(y);
    EXPECT_EQ(shown.pixel(x1, y), kRed);
    EXPECT_EQ(shown.pixel(x2, y), kBlue);
  }
}

TEST_F(PictureViews, TheMemoKeepsLongLinesWholeWithScrollBarsBothWays) {
  ui::Memo memo("mmoTest");
  memo.setLines({std::string(400, 'x'), "short"});
  std::unique_ptr<QPlainTextEdit> view(qtui::MakeMemoView(memo, nullptr));
  view->resize(200, 120);
  view->show();
  QApplication::processEvents();
  EXPECT_EQ(view->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(view->document()->lineCount(), 2);
  EXPECT_TRUE(view->horizontalScrollBar()->isVisible());
  EXPECT_GT(view->horizontalScrollBar()->maximum(), 0);
  EXPECT_TRUE(view->verticalScrollBar()->isVisible());
}

}  // namespace
