#include "app/radio_group.h"

#include <QRadioButton>

namespace gw::app {

namespace {

constexpr int kFirstItemTop = 18;
constexpr int kItemPitch = 22;

}  // namespace

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent) {
  int id = 0;
  for (const QString& item : items) {
    auto* button = new QRadioButton(item, this);
    button->move(8, kFirstItemTop + id * kItemPitch);
    buttons_.addButton(button, id++);
  }
  connect(&buttons_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) emit clicked();
  });
}

void TRadioGroup::setItemIndex(int index) {
  if (QAbstractButton* button = buttons_.button(index)) button->setChecked(true);
}

QStringList TRadioGroup::items() const {
  QStringList texts;
  for (QAbstractButton* button : buttons_.buttons()) texts << button->text();
  return texts;
}

}  // namespace gw::app
