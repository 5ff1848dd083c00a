#include "app/gridwell_application.h"

#include "app/fonts.h"
#include "app/message_boxes.h"

namespace gw::app {

int GridwellApplication::argc_ = 1;
char* GridwellApplication::argv_[2] = {nullptr, nullptr};

namespace {

char* programNameFor(const char* programName) {
  static std::string name;
  name = programName != nullptr ? programName : "gridwell";
  return name.data();
}

}  // namespace

GridwellApplication::GridwellApplication(const char* programName)
    : QApplication((argv_[0] = programNameFor(programName), argc_), argv_) {
  // The name only: a display name would be appended by the desktop to every window's caption
  // (" — Gridwell"), and the captions are exactly the window's own texts.
  setApplicationName(QString::fromUtf8(kProgramTitle));
  // The window hides in the tray and message boxes may be the only window shown: only the quit
  // commands end the program.
  setQuitOnLastWindowClosed(false);
  installFontSubstitutions();
}

bool GridwellApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    QtMessageBoxes desktop;
    reportError(boxes_ != nullptr ? *boxes_ : desktop, nullptr, std::current_exception());
    return true;
  }
}

}  // namespace gw::app
