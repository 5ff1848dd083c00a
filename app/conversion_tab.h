// What every conversion tab holds: the "系统设置" image group box with the tab's start and Cancel
// round buttons, and the bottom panel with the notice label and the pie gauge.
#pragma once

#include <QString>

class QWidget;
class QLabel;

namespace gw::widgets {
class TDdhRoundBtn;
class TGroupBoxImg;
class TPieGauge;
}  // namespace gw::widgets

namespace gw::app {

struct ConversionTabNames {
  const char* page;
  const char* box;
  const char* startButton;
  const char* startCaption;
  const char* cancelButton;
  const char* label;
  const char* gauge;
  const char* panel;
};

struct ConversionTab {
  QWidget* page = nullptr;
  widgets::TGroupBoxImg* box = nullptr;
  widgets::TDdhRoundBtn* start = nullptr;
  widgets::TDdhRoundBtn* cancel = nullptr;
  QLabel* label = nullptr;
  widgets::TPieGauge* gauge = nullptr;
};

ConversionTab buildConversionTab(const ConversionTabNames& names);

// A plain or image group box of the option area: "宋体" 12 pixels, bold, red.
void styleOptionBox(QWidget* box);

}  // namespace gw::app
