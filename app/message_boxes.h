// The program's modal message boxes: the default error report, the about and notice boxes and a
// conversion's messages.
#pragma once

#include <exception>

#include <QString>

class QWidget;

namespace gw::app {

inline constexpr const char* kProgramTitle = "Gridwell";

enum class BoxIcon { None, Information, Error };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // A modal box with one OK button; returns when it is closed.
  virtual void show(QWidget* parent, const QString& caption, const QString& text, BoxIcon icon) = 0;
};

class QtMessageBoxes : public MessageBoxes {
 public:
  void show(QWidget* parent, const QString& caption, const QString& text, BoxIcon icon) override;
};

// The default error report: a modal box captioned with the program title showing the error's
// text.
void reportError(MessageBoxes& boxes, QWidget* parent, const std::exception_ptr& error);

// Runs `action`; whatever it raises goes to the default error report instead of on up.
template <class Action>
void guarded(MessageBoxes& boxes, QWidget* parent, Action&& action) {
  try {
    action();
  } catch (...) {
    reportError(boxes, parent, std::current_exception());
  }
}

}  // namespace gw::app
