// StatusBar1: two panels, 220 and 50 pixels wide, the second with a raised bevel.
#pragma once

#include <QStatusBar>

class QLabel;

namespace gw::app {

class TStatusBar : public QStatusBar {
  Q_OBJECT

 public:
  explicit TStatusBar(QWidget* parent = nullptr);

  QString panelText(int panel) const;
  void setPanelText(int panel, const QString& text);
  void setPanelFixedWidth(int panel, int width);

 private:
  QLabel* panels_[2];
};

}  // namespace gw::app
