/*
 * Builds each option widget from its design record in automation's option-control table, found by
 * the control's name. addOptionControl looks the record up, makeWidget picks the Qt widget by the
 * record's kind and fills in its first text, entries, selected index or check state, and
 * addOptionControl then sets the record's name as object name and places the widget in `parent`.
 * Check boxes size themselves to their caption; every other kind takes the record's width and
 * height. A name with no record, or a kind outside the five handled, raises std::logic_error.
 */
#include "app/option_builders.h"

#include <stdexcept>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "app/radio_group.h"
#include "automation/option_controls.h"

namespace gw::app {

namespace {

// The length is passed explicitly because a string_view need not end in a null byte.
QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList itemsOf(const automation::ControlDesign& design) {
  QStringList items;
  for (std::string_view item : design.items) items << fromUtf8(item);
  return items;
}

// The widget is created with `parent`, so Qt deletes it with its parent. The throw after the
// switch is reached only by a kind value that is none of the five enumerators.
QWidget* makeWidget(QWidget* parent, const automation::ControlDesign& design) {
  switch (design.kind) {
    case automation::ControlKind::Edit:
      return new QLineEdit(fromUtf8(design.text), parent);
    case automation::ControlKind::EditableCombo: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(true);
      // Enter in the field does not add the typed text as a new entry, so the list stays the
      // designed one.
      combo->setInsertPolicy(QComboBox::NoInsert);
      // A typed value stays exactly as typed: no completion to an entry that begins like it.
      combo->setCompleter(nullptr);
      combo->addItems(itemsOf(design));
      // On an editable combo, choosing an index copies that entry's text into the field, so the
      // designed text is set afterwards and is what the field shows.
      combo->setCurrentIndex(design.itemIndexAtCreation());
      combo->setEditText(fromUtf8(design.text));
      return combo;
    }
    case automation::ControlKind::DropDownList: {
      auto* combo = new QComboBox(parent);
      combo->addItems(itemsOf(design));
      combo->setCurrentIndex(design.itemIndexAtCreation());
      return combo;
    }
    case automation::ControlKind::CheckBox: {
      auto* check = new QCheckBox(fromUtf8(design.caption), parent);
      check->setChecked(design.checked);
      return check;
    }
    case automation::ControlKind::RadioGroup: {
      auto* group = new TRadioGroup(fromUtf8(design.caption), itemsOf(design), parent);
      group->setItemIndex(design.itemIndexAtCreation());
      return group;
    }
  }
  throw std::logic_error("option control " + std::string(design.name) + " has no kind");
}

}  // namespace

QLabel* addLabel(QWidget* parent, const QString& text, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->move(left, top);
  label->adjustSize();
  return label;
}

QWidget* addOptionControl(QWidget* parent, std::string_view name) {
  const automation::ControlDesign* design = automation::findOptionControl(name);
  if (design == nullptr) throw std::logic_error("no option control named " + std::string(name));
  QWidget* widget = makeWidget(parent, *design);
  // Other code finds the control again by this object name (findChild in the option watcher, for
  // example), so it must be the record's name exactly.
  widget->setObjectName(fromUtf8(design->name));
  if (design->kind == automation::ControlKind::CheckBox) {
    // A check box is as large as its caption in its font.
    widget->move(design->left, design->top);
    widget->adjustSize();
  } else {
    // Edit fields, combo boxes and the radio group keep the designed width and height.
    widget->setGeometry(design->left, design->top, design->width, design->height);
  }
  return widget;
}

}  // namespace gw::app
