// Watches the option controls: every change by the user sets the options-changed flag,
// CBXBorderThick enables GroupBoxWeights, and a number field that is left holding no number
// beeps and takes the focus back.
#pragma once

#include <functional>

#include <QObject>

class QWidget;

namespace gw::app {

class OptionWatch : public QObject {
  Q_OBJECT

 public:
  // `form` holds the option controls; `changed` runs on each change; `beep` sounds the
  // desktop's default beep.
  OptionWatch(QWidget* form, std::function<void()> changed, std::function<void()> beep);

  // The number fields, checked when the focus leaves them.
  static const char* const kNumberFields[7];

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CBXBorderThickClick();
  void CBXFillFactorExcelExit(QWidget* field);

  QWidget* form_;
  std::function<void()> changed_;
  std::function<void()> beep_;
};

}  // namespace gw::app
