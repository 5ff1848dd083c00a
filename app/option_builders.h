// The option controls built from their table (automation/option_controls.h): each carries its
// name as object name, stands at its place and starts in its first state. Labels beside them
// are placed by hand.
#pragma once

#include <string_view>

#include <QString>

class QWidget;
class QLabel;

namespace gw::app {

QLabel* addLabel(QWidget* parent, const QString& text, int left, int top);

// The option control named `name` in `parent`: a QLineEdit, an editable QComboBox (what the user
// types is not completed to an entry), a drop-down QComboBox with no entry chosen yet, a
// QCheckBox as large as its caption, or a TRadioGroup. Raises std::logic_error for a name that
// is no option control.
QWidget* addOptionControl(QWidget* parent, std::string_view name);

}  // namespace gw::app
