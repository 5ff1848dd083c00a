// A radio group: a captioned box of exclusive items, read and set by item index.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace gw::app {

class TRadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

  int itemIndex() const { return buttons_.checkedId(); }
  void setItemIndex(int index);
  QStringList items() const;

 signals:
  // The checked item changed, by the user or by the program.
  void clicked();

 private:
  QButtonGroup buttons_;
};

}  // namespace gw::app
