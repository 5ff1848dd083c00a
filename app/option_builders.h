// Small builders for the option controls: each control is placed at its position and carries its
// name as object name.
#pragma once

#include <string>
#include <vector>

#include <QString>

class QWidget;
class QLabel;
class QLineEdit;
class QCheckBox;
class QComboBox;

namespace gw::app {

QLabel* addLabel(QWidget* parent, const QString& text, int left, int top);
QLineEdit* addEdit(QWidget* parent, const char* name, const QString& text, int left, int top,
                   int width);
QCheckBox* addCheck(QWidget* parent, const char* name, const QString& caption, int left, int top);
// An editable combo box showing `text`, which need not be one of its items; what the user types
// is not completed to an item.
QComboBox* addEditableCombo(QWidget* parent, const char* name,
                            const std::vector<std::string>& items, const QString& text, int left,
                            int top, int width);
// A drop-down list with no entry selected.
QComboBox* addDropDownList(QWidget* parent, const char* name, const QStringList& items, int left,
                           int top, int width);

}  // namespace gw::app
