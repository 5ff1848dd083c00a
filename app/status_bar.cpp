/*
 * Builds a fixed-height status bar of two labels added left to right: panel 0 sunken and 220 wide,
 * panel 1 raised and 50 wide.
 */
#include "app/status_bar.h"

#include <QLabel>

namespace gw::app {

TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent) {
  setFixedHeight(19);
  setSizeGripEnabled(false);
  const int widths[2] = {220, 50};
  for (int i = 0; i < 2; ++i) {
    panels_[i] = new QLabel(this);
    // Names StatusPanel0 and StatusPanel1 let the labels be found with findChild.
    panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    panels_[i]->setFixedWidth(widths[i]);
    panels_[i]->setFrameStyle(QFrame::Panel | (i == 0 ? QFrame::Sunken : QFrame::Raised));
    addWidget(panels_[i]);
  }
}

// panel must be 0 or 1, the indices of panels_.
QString TStatusBar::panelText(int panel) const {
  return panels_[panel]->text();
}

void TStatusBar::setPanelText(int panel, const QString& text) {
  panels_[panel]->setText(text);
}

void TStatusBar::setPanelFixedWidth(int panel, int width) {
  panels_[panel]->setFixedWidth(width);
}

}  // namespace gw::app
