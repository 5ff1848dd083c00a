// TDdhRoundBtn: a push button whose window is an ellipse and whose face it draws itself.
#pragma once

#include <functional>

#include <QColor>
#include <QPushButton>

#include "widgets/framework_colors.h"
#include "widgets/round_face.h"

namespace gw::widgets {

class TDdhRoundBtn : public QPushButton {
  Q_OBJECT

 public:
  explicit TDdhRoundBtn(QWidget* parent = nullptr);

  FrameworkColor Color() const { return color_; }
  // Repaints the face.
  void setColor(FrameworkColor color);
  // The colour of the caption (the font's colour).
  QColor fontColor() const { return fontColor_; }
  void setFontColor(const QColor& color);

  // True while this is the active button: it has the focus, or it is the default button while no
  // other button has the focus.
  bool isActiveButton() const { return active_; }

  // Called after every change of Color (the face's mouse-move flash shows in it).
  std::function<void(FrameworkColor)> onColorChanged;

  // The face as the current state asks for it, drawn on `painter`.
  void drawFace(QPainter& painter, const OwnerDrawRequest& request) const;
  OwnerDrawRequest currentRequest() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  void applyRegion();
  void updateActive();

  FrameworkColor color_ = clWindow;
  QColor fontColor_ = Qt::black;
  bool active_ = false;
};

}  // namespace gw::widgets
