/*
 * Ties the option controls of a form to two callbacks. The constructor finds each control by
 * object name and connects its change signal to `changed`; CBXBorderThick also enables or disables
 * GroupBoxWeights. The watcher installs itself as event filter on the seven number fields, and
 * when one of them loses the focus, the field's text is checked against isNumberText; a failing
 * text calls `beep` and puts the focus back once the current focus change is done. Every named
 * control must already exist in the form when the watcher is built.
 */
#include "app/option_watch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QTimer>

#include "app/number_text.h"
#include "app/radio_group.h"
#include "automation/control_names.h"

namespace gw::app {

// The constructor installs the focus filter on exactly these names; each must be a QLineEdit or a
// QComboBox, as fieldText reads only those.
const char* const OptionWatch::kNumberFields[7] = {
    automation::controls::EditThin,           automation::controls::EditMedium,
    automation::controls::EditThick,          automation::controls::CBXFillFactorExcel,
    automation::controls::CBXWtoHFactorExcel, automation::controls::CBXFillFactorWord,
    automation::controls::CBXWtoHFactorWord};

namespace {

// Searches all descendants of `form` by object name; Q_ASSERT checks the result only in debug
// builds.
template <class T>
T* control(QWidget* form, const char* name) {
  T* found = form->findChild<T*>(QString::fromLatin1(name));
  Q_ASSERT(found != nullptr);
  return found;
}

QString fieldText(QWidget* field) {
  if (auto* edit = qobject_cast<QLineEdit*>(field)) return edit->text();
  // For an editable combo box currentText is the text in its field, typed or chosen.
  if (auto* combo = qobject_cast<QComboBox*>(field)) return combo->currentText();
  // Any other widget gives an empty text, which the number grammar rejects.
  return {};
}

}  // namespace

// With `form` as parent, the watcher is deleted together with the form.
OptionWatch::OptionWatch(QWidget* form, std::function<void()> changed, std::function<void()> beep)
    : QObject(form), form_(form), changed_(std::move(changed)), beep_(std::move(beep)) {
  // Every connection below uses `this` as context, so Qt drops them when the watcher is destroyed.
  auto flag = [this] { changed_(); };

  // A check box's click also runs when the program changes its state (as restoring does).
  connect(control<TRadioGroup>(form, automation::controls::RGSizeZoomMode), &TRadioGroup::clicked,
          this, flag);
  for (const char* name : {automation::controls::CBXBorderColor, automation::controls::CBXFontSize,
                           automation::controls::CBAutoCols, automation::controls::CBAutoRows,
                           automation::controls::CBGridLines})
    connect(control<QCheckBox>(form, name), &QCheckBox::toggled, this, flag);
  // The thickness box runs its own handler, which both enables the weights group and sets the
  // flag.
  connect(control<QCheckBox>(form, automation::controls::CBXBorderThick), &QCheckBox::toggled, this,
          [this] { CBXBorderThickClick(); });
  for (const char* name : {automation::controls::EditThin, automation::controls::EditMedium,
                           automation::controls::EditThick, automation::controls::EditCs,
                           automation::controls::EditRs})
    connect(control<QLineEdit>(form, name), &QLineEdit::textChanged, this, flag);
  // editTextChanged fires on typing and also when an entry is chosen from the list, since that
  // replaces the field's text.
  for (const char* name :
       {automation::controls::CBXFillFactorExcel, automation::controls::CBXWtoHFactorExcel,
        automation::controls::CBXFillFactorWord, automation::controls::CBXWtoHFactorWord})
    connect(control<QComboBox>(form, name), &QComboBox::editTextChanged, this, flag);
  // A drop-down entry chosen by the user; the program's own selection does not count.
  for (const char* name : {automation::controls::ComboBoxV, automation::controls::ComboBoxH})
    connect(control<QComboBox>(form, name), &QComboBox::activated, this, flag);

  for (const char* name : kNumberFields) control<QWidget>(form, name)->installEventFilter(this);
}

void OptionWatch::CBXBorderThickClick() {
  // The weights group is enabled exactly while the thickness box is checked; a toggle made by the
  // program, as when restoring, updates it too.
  control<QGroupBox>(form_, "GroupBoxWeights")
      ->setEnabled(control<QCheckBox>(form_, automation::controls::CBXBorderThick)->isChecked());
  changed_();
}

bool OptionWatch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    // Opening the field's own list or switching to another program does not leave the field.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
      CBXFillFactorExcelExit(static_cast<QWidget*>(watched));
  }
  // The event is always passed on, so the field still handles its own focus loss.
  return QObject::eventFilter(watched, event);
}

void OptionWatch::CBXFillFactorExcelExit(QWidget* field) {
  if (isNumberText(fieldText(field).toStdString())) return;
  beep_();
  // Back into the field once the focus change under way has finished; the text stays.
  QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
}

}  // namespace gw::app
