// The main window as the window port of the conversions it runs: controls reached by name.
#include <stdexcept>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "app/main_window.h"
#include "app/radio_group.h"
#include "app/status_bar.h"
#include "widgets/pie_gauge.h"

namespace gw::app {

namespace {

QString qName(std::string_view name) {
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

[[noreturn]] void noSuchControl(std::string_view name, const char* kind) {
  throw std::invalid_argument("the main window has no " + std::string(kind) + " named " +
                              std::string(name));
}

}  // namespace

void TFormTabulix::setStatusText(std::string_view text) {
  statusBar_->setPanelText(0, qName(text));
}

void TFormTabulix::setGauge(std::string_view gauge, int percent) {
  auto* found = findChild<widgets::TPieGauge*>(qName(gauge));
  if (found == nullptr) noSuchControl(gauge, "gauge");
  found->setProgress(percent);
}

void TFormTabulix::setCaption(std::string_view control, std::string_view text) {
  auto* label = findChild<QLabel*>(qName(control));
  if (label == nullptr) noSuchControl(control, "label");
  label->setText(qName(text));
  label->adjustSize();
}

void TFormTabulix::setEnabled(std::string_view control, bool enabled) {
  const QString name = qName(control);
  if (auto* action = findChild<QAction*>(name)) {
    action->setEnabled(enabled);
  } else if (auto* menu = findChild<QMenu*>(name)) {
    menu->menuAction()->setEnabled(enabled);
  } else if (auto* widget = findChild<QWidget*>(name)) {
    widget->setEnabled(enabled);
  } else {
    noSuchControl(control, "control");
  }
}

void TFormTabulix::slideAway() {
  smartMinimize_.Minimize();
}

bool TFormTabulix::forceForeground() {
  return forceForegroundWindow();
}

void TFormTabulix::pumpMessages() {
  QCoreApplication::processEvents();
}

void TFormTabulix::showMessage(std::string_view text) {
  services_.boxes->show(this, QString::fromUtf8(kProgramTitle), qName(text), BoxIcon::None);
}

void TFormTabulix::pickWaits(std::string_view prompt) {
  // The CAD program shows the same prompt on its command line.
  setStatusText(prompt);
}

std::string TFormTabulix::text(std::string_view control) const {
  const QString name = qName(control);
  if (auto* edit = findChild<QLineEdit*>(name)) return edit->text().toStdString();
  if (auto* combo = findChild<QComboBox*>(name)) return combo->currentText().toStdString();
  noSuchControl(control, "text field");
}

bool TFormTabulix::checked(std::string_view control) const {
  auto* box = findChild<QAbstractButton*>(qName(control));
  if (box == nullptr || !box->isCheckable()) noSuchControl(control, "check box");
  return box->isChecked();
}

int TFormTabulix::itemIndex(std::string_view control) const {
  const QString name = qName(control);
  if (auto* combo = findChild<QComboBox*>(name)) return combo->currentIndex();
  if (auto* group = findChild<TRadioGroup*>(name)) return group->itemIndex();
  noSuchControl(control, "list");
}

}  // namespace gw::app
