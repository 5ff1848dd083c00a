/*
 * Wraps each of the window's option widgets in an OptionControl so the options-file code reads and
 * writes them through one interface, whatever the widget. makeQtOptionControl checks the widget's
 * Qt class against the design's kind and picks the wrapper. QtOptionControlSet walks
 * automation::optionControls() in order, finds each widget by its design name and keeps the
 * wrappers. Every wrapper holds references to its design and its widget, so both must outlive it.
 */
#include "app/qt_option_controls.h"

#include <stdexcept>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "app/radio_group.h"

namespace gw::app {

namespace {

using options_file::ControlDesign;
using options_file::ControlKind;

// Passes the size along with the pointer, so the view need not end in a null character.
QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// toStdString gives UTF-8, the counterpart of fromUtf8 below.
std::vector<std::string> toUtf8(const QStringList& texts) {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(texts.size()));
  for (const QString& text : texts) out.push_back(text.toStdString());
  return out;
}

QStringList fromUtf8(const std::vector<std::string>& texts) {
  QStringList out;
  out.reserve(static_cast<qsizetype>(texts.size()));
  for (const std::string& text : texts) out << QString::fromStdString(text);
  return out;
}

// What no kind of control has: the defaults of the others.
class QtControl : public options_file::OptionControl {
 public:
  explicit QtControl(const ControlDesign& design) : design_(design) {}
  std::string name() const override { return std::string(design_.name); }
  // Reads give empty text, unchecked and index -1, and writes do nothing, so each wrapper
  // overrides only what its widget has.
  std::string text() const override { return {}; }
  bool checked() const override { return false; }
  int itemIndex() const override { return -1; }
  std::vector<std::string> items() const override { return {}; }
  void setText(std::string_view) override {}
  void setChecked(bool) override {}
  void setItems(const std::vector<std::string>&) override {}
  void setItemIndex(int) override {}

 private:
  // A reference, not a copy: the ControlDesign must outlive the control.
  const ControlDesign& design_;
};

class QtEdit final : public QtControl {
 public:
  QtEdit(const ControlDesign& design, QLineEdit& edit) : QtControl(design), edit_(edit) {}
  std::string text() const override { return edit_.text().toStdString(); }
  void setText(std::string_view text) override { edit_.setText(fromUtf8(text)); }

 private:
  QLineEdit& edit_;
};

class QtCheckBox final : public QtControl {
 public:
  QtCheckBox(const ControlDesign& design, QCheckBox& box) : QtControl(design), box_(box) {}
  bool checked() const override { return box_.isChecked(); }
  // toggled, and with it the click handler, comes only with a change of state.
  void setChecked(bool checked) override { box_.setChecked(checked); }

 private:
  QCheckBox& box_;
};

class QtRadioGroup final : public QtControl {
 public:
  QtRadioGroup(const ControlDesign& design, TRadioGroup& group)
      : QtControl(design), group_(group) {}
  int itemIndex() const override { return group_.itemIndex(); }
  std::vector<std::string> items() const override { return toUtf8(group_.items()); }
  void setItems(const std::vector<std::string>& items) override {
    // Blocking the group's signals keeps clicked() from going out while the program itself
    // rebuilds or sets the items.
    const QSignalBlocker quiet(&group_);
    group_.setItems(fromUtf8(items));
  }
  void setItemIndex(int index) override {
    const QSignalBlocker quiet(&group_);
    group_.setItemIndex(index);
  }

 private:
  TRadioGroup& group_;
};

class QtComboBox final : public QtControl {
 public:
  // makeQtOptionControl has already checked that the combo's isEditable() matches this kind.
  QtComboBox(const ControlDesign& design, QComboBox& combo)
      : QtControl(design), combo_(combo), editable_(design.kind == ControlKind::EditableCombo) {}

  std::string text() const override { return combo_.currentText().toStdString(); }

  int itemIndex() const override {
    // Example: with items "A" and "B", the user picks "B" and then types "Bx"; currentIndex stays
    // 1, itemText(1) "B" differs from "Bx", so -1 is returned.
    const int index = combo_.currentIndex();
    // A text typed over a chosen entry leaves Qt's index on that entry; the text is what counts.
    if (editable_ && index >= 0 && combo_.itemText(index) != combo_.currentText()) return -1;
    return index;
  }

  std::vector<std::string> items() const override {
    std::vector<std::string> out;
    for (int i = 0; i < combo_.count(); ++i) out.push_back(combo_.itemText(i).toStdString());
    return out;
  }

  // Unlike setItems and setItemIndex, this runs without a QSignalBlocker, so the combo's change
  // signals go out.
  void setText(std::string_view text) override {
    const QString wanted = fromUtf8(text);
    if (editable_) {
      // A typed value selects no entry.
      combo_.setCurrentIndex(-1);
      combo_.setEditText(wanted);
    } else {
      // A drop-down takes only an exact, case-sensitive match; text not in the list gives -1 and
      // clears the selection.
      combo_.setCurrentIndex(combo_.findText(wanted, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
  }

  void setItems(const std::vector<std::string>& items) override {
    const QSignalBlocker quiet(&combo_);
    // The current text is read before clear() so an editable combo keeps what was typed across a
    // new list; a drop-down list ends with nothing chosen.
    const QString kept = combo_.currentText();
    combo_.clear();
    combo_.addItems(fromUtf8(items));
    // addItems selects the first entry of an empty list; the new list starts with none.
    combo_.setCurrentIndex(-1);
    if (editable_) combo_.setEditText(kept);
  }

  void setItemIndex(int index) override {
    const QSignalBlocker quiet(&combo_);
    // Example: with 3 items, indices 0 to 2 select; 3 or -1 clear the selection, and an editable
    // combo keeps its text.
    if (index >= 0 && index < combo_.count()) {
      combo_.setCurrentIndex(index);
      return;
    }
    const QString kept = combo_.currentText();
    combo_.setCurrentIndex(-1);
    if (editable_) combo_.setEditText(kept);
  }

 private:
  QComboBox& combo_;
  bool editable_;
};

// qobject_cast returns null when the widget is neither Widget nor a subclass of it; that is turned
// into a logic_error naming the control.
template <class Widget>
Widget& as(QWidget& widget, const ControlDesign& design) {
  auto* typed = qobject_cast<Widget*>(&widget);
  if (typed == nullptr) {
    throw std::logic_error("option control " + std::string(design.name) + " is of another kind");
  }
  return *typed;
}

}  // namespace

std::unique_ptr<options_file::OptionControl> makeQtOptionControl(QWidget& widget,
                                                                 const ControlDesign& design) {
  switch (design.kind) {
    case ControlKind::Edit:
      return std::make_unique<QtEdit>(design, as<QLineEdit>(widget, design));
    case ControlKind::EditableCombo:
    case ControlKind::DropDownList: {
      auto& combo = as<QComboBox>(widget, design);
      // Both combo kinds are QComboBox, so only isEditable() tells them apart; an EditableCombo
      // design on a non-editable combo throws.
      if (combo.isEditable() != (design.kind == ControlKind::EditableCombo)) {
        throw std::logic_error("option control " + std::string(design.name) +
                               " is of another kind");
      }
      return std::make_unique<QtComboBox>(design, combo);
    }
    case ControlKind::CheckBox:
      return std::make_unique<QtCheckBox>(design, as<QCheckBox>(widget, design));
    case ControlKind::RadioGroup:
      return std::make_unique<QtRadioGroup>(design, as<TRadioGroup>(widget, design));
  }
  // Reached only when the kind holds a value that matches no case above.
  throw std::logic_error("option control " + std::string(design.name) + " has no kind");
}

QtOptionControlSet::QtOptionControlSet(QWidget& form) {
  for (const ControlDesign& design : automation::optionControls()) {
    // findChild matches objectName and searches all descendants, not just direct children.
    auto* widget = form.findChild<QWidget*>(fromUtf8(design.name));
    if (widget == nullptr) {
      throw std::logic_error("the window has no option control " + std::string(design.name));
    }
    // controls_ follows the order of optionControls(), so at(i) is the i-th control of that list;
    // a throw part way frees the wrappers made so far.
    controls_.push_back(makeQtOptionControl(*widget, design));
  }
}

QtOptionControlSet::~QtOptionControlSet() = default;

}  // namespace gw::app
