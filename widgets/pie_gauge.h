// TGauge of the pie kind: a filled ellipse with a sector for the progress and the percentage
// written over it in inverted colours.
#pragma once

#include <QWidget>

namespace gw::widgets {

class TPieGauge : public QWidget {
  Q_OBJECT

 public:
  explicit TPieGauge(QWidget* parent = nullptr);

  int MinValue() const { return min_; }
  int MaxValue() const { return max_; }
  int Progress() const { return progress_; }
  // Clamps to the range; repaints at once, but only when the shown percentage changes.
  void setProgress(int value);
  void setRange(int minValue, int maxValue);

  // (progress − min) × 100 / (max − min), truncated; 0 for an empty range.
  int PercentDone() const;

  // The gauge's picture at its current size.
  QImage render() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int min_ = 0;
  int max_ = 100;
  int progress_ = 0;
};

}  // namespace gw::widgets
