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

  // The checked item, -1 for none.
  int itemIndex() const { return buttons_.checkedId(); }
  // Checks item `index`; -1 or an index outside the items checks none.
  void setItemIndex(int index);
  QStringList items() const;
  // Replaces the items; the checked item stays checked when it is still one of them.
  void setItems(const QStringList& items);

 signals:
  // The checked item changed, by the user or by the program.
  void clicked();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void addItems(const QStringList& items);

  QButtonGroup buttons_;
};

}  // namespace gw::app
