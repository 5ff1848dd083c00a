// The application object: the program title "Gridwell", no command line, and the default error
// report for anything that escapes an event handler, after which the message loop goes on.
#pragma once

#include <QApplication>

namespace gw::app {

class MessageBoxes;

class GridwellApplication : public QApplication {
  Q_OBJECT

 public:
  // The command line is not read: Qt sees only the program's name.
  explicit GridwellApplication(const char* programName);

  // Where the default error report goes (the desktop's message boxes unless set).
  void setErrorBoxes(MessageBoxes* boxes) { boxes_ = boxes; }

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  static int argc_;
  static char* argv_[2];
  MessageBoxes* boxes_ = nullptr;
};

}  // namespace gw::app
