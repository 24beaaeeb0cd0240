/*
 * Turns a model picture box into a widget drawn in one of three ways, chosen by its role: a thin
 * separator, a header banner carrying the running application's title, or an image box.
 * MakePictureView creates the widget and links it to the model, so each model change calls reload.
 * For images only, reload converts the model's pixels into a cached pixmap and schedules a
 * repaint. paintEvent then draws from that pixmap, never from the model's pixels.
 */
#include "qt/picture_view.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "qt/control_link.h"
#include "qt/display_text.h"
#include "qt/drawn_art.h"
#include "qt/owned.h"
#include "ui/application.h"

namespace qtui {

namespace {

constexpr int kSeparatorHeight = 10;
constexpr int kHeaderHeight = 78;
// An image box keeps its own size, whatever the picture's: the picture is stretched to the box.
constexpr QSize kImageBoxSize(180, 120);

// Copies the pixels row by row into a 32-bit ARGB image, taking each model pixel as a QRgb from
// index y * width + x; in a 4-pixel-wide image, pixel (1, 2) comes from index 9. An empty image
// gives a null pixmap, which paintEvent skips.
QPixmap PixmapOf(const ui::Image& image) {
  if (image.empty()) return {};
  QImage copy(image.width, image.height, QImage::Format_ARGB32);
  for (int y = 0; y < image.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(copy.scanLine(y));
    for (int x = 0; x < image.width; ++x)
      line[x] = image.pixels[static_cast<std::size_t>(y * image.width + x)];
  }
  return QPixmap::fromImage(copy);
}

class PictureView : public QWidget {
 public:
  PictureView(ui::PictureBox& picture, QWidget* parent, BuildOptions options)
      : QWidget(parent), picture_(picture), options_(std::move(options)) {
    // Separators and headers stretch across their row at a fixed height, while an image box is
    // fixed in both directions.
    switch (picture_.role()) {
      case ui::PictureBox::Role::Separator:
        setFixedHeight(kSeparatorHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        break;
      case ui::PictureBox::Role::Header:
        setFixedHeight(kHeaderHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        break;
      case ui::PictureBox::Role::Image:
        setFixedSize(kImageBoxSize);
        break;
    }
  }

  void reload() {
    // Only image boxes cache a pixmap; separators and headers are drawn wholly in paintEvent, so a
    // model change leaves them as they are.
    if (picture_.role() != ui::PictureBox::Role::Image) return;
    pixmap_ = PixmapOf(picture_.image());
    update();
  }

  QSize sizeHint() const override {
    // Bars report their fixed height with a nominal 100-pixel width; their horizontal Expanding
    // policy lets the layout widen them.
    if (picture_.role() == ui::PictureBox::Role::Image) return kImageBoxSize;
    return {100, height()};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect area = contentsRect();
    switch (picture_.role()) {
      case ui::PictureBox::Role::Separator:
        PaintSeparator(painter, area);
        break;
      case ui::PictureBox::Role::Header: {
        ui::Application* app = ui::Application::current();
        PaintHeaderBanner(painter, area, app ? DisplayText(app->title()) : QString(),
                          QStringLiteral("Repair \u00b7 Clean \u00b7 Maintain"));
        break;
      }
      case ui::PictureBox::Role::Image:
        if (!pixmap_.isNull()) {
          painter.setRenderHint(QPainter::SmoothPixmapTransform);
          painter.drawPixmap(area, pixmap_);
        }
        // The box shows where a picture goes, also while it is empty.
        painter.setPen(palette().color(QPalette::Mid));
        // The frame is pulled in by one pixel at the right and bottom, so its one-pixel pen stays
        // inside the widget.
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        break;
    }
  }

 private:
  ui::PictureBox& picture_;
  BuildOptions options_;
  QPixmap pixmap_;
};

}  // namespace

QWidget* MakePictureView(ui::PictureBox& picture, QWidget* parent, const BuildOptions& options) {
  auto* view = Owned<PictureView>(picture, parent, options);
  // The link runs reload whenever the model picture box notifies it, so the cached pixmap follows
  // the model's image.
  Link(*view, picture, [view] { view->reload(); });
  return view;
}

}  // namespace qtui
