#include "app/option_builders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace gw::app {

namespace {

constexpr int kFieldHeight = 20;

}  // namespace

QLabel* addLabel(QWidget* parent, const QString& text, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->move(left, top);
  label->adjustSize();
  return label;
}

QLineEdit* addEdit(QWidget* parent, const char* name, const QString& text, int left, int top,
                   int width) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(left, top, width, kFieldHeight);
  return edit;
}

QCheckBox* addCheck(QWidget* parent, const char* name, const QString& caption, int left, int top) {
  auto* check = new QCheckBox(caption, parent);
  check->setObjectName(QString::fromLatin1(name));
  check->move(left, top);
  check->adjustSize();
  return check;
}

QComboBox* addEditableCombo(QWidget* parent, const char* name,
                            const std::vector<std::string>& items, const QString& text, int left,
                            int top, int width) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  // A typed value stays exactly as typed: no completion to an entry that begins like it.
  combo->setCompleter(nullptr);
  for (const std::string& item : items) combo->addItem(QString::fromStdString(item));
  combo->setCurrentIndex(-1);
  combo->setEditText(text);
  combo->setGeometry(left, top, width, kFieldHeight + 2);
  return combo;
}

QComboBox* addDropDownList(QWidget* parent, const char* name, const QStringList& items, int left,
                           int top, int width) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->addItems(items);
  combo->setCurrentIndex(-1);
  combo->setGeometry(left, top, width, kFieldHeight + 2);
  return combo;
}

}  // namespace gw::app
