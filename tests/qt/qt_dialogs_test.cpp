#include "qt/qt_dialogs.h"

#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "qt_app.h"
#include "ui/dialogs.h"

namespace {

class DialogsTest : public qt_testing::QtTest {};

// Counts the paints a widget gets once `counting` is set.
class PaintsAfter : public QObject {
 public:
  bool counting = false;
  int paints = 0;

  bool eventFilter(QObject*, QEvent* event) override {
    if (counting && event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// The handler that asked may run long after the answer (a removal after its confirmation):
// the window under the box is painted before it goes on, so the box does not stay drawn there.
TEST_F(DialogsTest, TheWindowUnderABoxIsPaintedBeforeTheAskingHandlerGoesOn) {
  QWidget window;
  QVBoxLayout layout(&window);
  QLabel under(QStringLiteral("rows under the box"));
  layout.addWidget(&under);
  window.resize(400, 300);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  PaintsAfter counter;
  under.installEventFilter(&counter);

  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    QObject::connect(box, &QDialog::finished, [&] { counter.counting = true; });
    box->button(QMessageBox::Yes)->click();
  });
  QObject thisTest;
  QTimer::singleShot(3000, &thisTest, [] {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  qtui::QtDialogs dialogs({});
  const int answer = dialogs.MessageBox("Remove them?", "Confirm", ui::kConfirmFlags);
  // Nothing may run the event loop from here on, as a long handler does not.
  EXPECT_EQ(answer, 6);  // IDYES
  EXPECT_GT(counter.paints, 0);
}

}  // namespace
