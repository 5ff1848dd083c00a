#include "app/message_boxes.h"

#include <stdexcept>

#include <QMessageBox>

namespace gw::app {

void QtMessageBoxes::show(QWidget* parent, const QString& caption, const QString& text,
                          BoxIcon icon) {
  QMessageBox box(parent);
  box.setWindowTitle(caption);
  box.setText(text);
  box.setStandardButtons(QMessageBox::Ok);
  switch (icon) {
    case BoxIcon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
    case BoxIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case BoxIcon::Error:
      box.setIcon(QMessageBox::Critical);
      break;
  }
  box.exec();
}

void reportError(MessageBoxes& boxes, QWidget* parent, const std::exception_ptr& error) {
  QString text;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    text = QString::fromUtf8(e.what());
  } catch (...) {
    text = QStringLiteral("Unknown error");
  }
  boxes.show(parent, QString::fromUtf8(kProgramTitle), text, BoxIcon::Error);
}

}  // namespace gw::app
