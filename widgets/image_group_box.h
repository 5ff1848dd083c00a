// TGroupBoxImg: a group box whose inside is covered with a tiled bitmap, its caption drawn again
// on top of the tiles.
#pragma once

#include <optional>

#include <QGroupBox>
#include <QImage>

namespace gw::widgets {

class TGroupBoxImg : public QGroupBox {
  Q_OBJECT

 public:
  explicit TGroupBoxImg(const QString& caption, QWidget* parent = nullptr);

  // The bitmap, or nothing when the box has no bitmap object.
  const std::optional<QImage>& BitMap() const { return bitmap_; }
  // Copies `value`; an empty value leaves the box without a bitmap object. Repaints at once.
  void setBitMap(const QImage& value);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintOrdinary(QPainter& painter);

  std::optional<QImage> bitmap_;
};

}  // namespace gw::widgets
