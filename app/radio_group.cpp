/*
 * Lays radio buttons out by hand in one column inside the group box and registers them in a
 * QButtonGroup whose ids are the item indices, so checkedId() is the item index. The group's
 * clicked() goes out once per change of the checked item.
 */
#include "app/radio_group.h"

#include <QEvent>
#include <QRadioButton>

namespace gw::app {

namespace {

// Item i sits at y = 18 + 22 × i and x 8; the third item (i 2) is at y 62.
constexpr int kFirstItemTop = 18;
constexpr int kItemPitch = 22;

}  // namespace

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent) {
  addItems(items);
  // idToggled fires for the button losing its check too; passing only checked == true gives one
  // clicked() per change.
  connect(&buttons_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) emit clicked();
  });
}

void TRadioGroup::addItems(const QStringList& items) {
  // Ids continue from the current count, so appended items get the next indices; setItems removes
  // all buttons first, so its ids start at 0.
  int id = static_cast<int>(buttons_.buttons().size());
  for (const QString& item : items) {
    auto* button = new QRadioButton(item, this);
    button->move(8, kFirstItemTop + id * kItemPitch);
    button->adjustSize();
    // Children added to an already visible widget stay hidden until shown.
    if (isVisible()) button->show();
    buttons_.addButton(button, id++);
  }
}

void TRadioGroup::setItemIndex(int index) {
  if (QAbstractButton* button = buttons_.button(index)) {
    button->setChecked(true);
  } else if (QAbstractButton* checked = buttons_.checkedButton()) {
    // An exclusive group never unchecks its last checked button by itself.
    buttons_.setExclusive(false);
    checked->setChecked(false);
    buttons_.setExclusive(true);
  }
}

void TRadioGroup::changeEvent(QEvent* event) {
  QGroupBox::changeEvent(event);
  // The buttons show the group's font; their text takes another width in another font.
  if (event->type() == QEvent::FontChange)
    for (QAbstractButton* button : buttons_.buttons()) button->adjustSize();
}

QStringList TRadioGroup::items() const {
  QStringList texts;
  for (QAbstractButton* button : buttons_.buttons()) texts << button->text();
  return texts;
}

void TRadioGroup::setItems(const QStringList& items) {
  // Example: item 3 checked and a new list of 2 items gives -1, so nothing is checked afterwards.
  const int kept = itemIndex() < items.size() ? itemIndex() : -1;
  const QList<QAbstractButton*> old = buttons_.buttons();
  for (QAbstractButton* button : old) {
    buttons_.removeButton(button);
    delete button;
  }
  addItems(items);
  setItemIndex(kept);
}

}  // namespace gw::app
