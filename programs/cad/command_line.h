// The command line under the drawing: what was asked and answered, the prompt of the pick
// that waits ("Command:" when none does), a field for a point typed as X,Y, and the
// coordinates under the cursor.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointF>
#include <QWidget>
#include <optional>

namespace gw::programs::cad {

inline const QString kIdlePrompt = QStringLiteral("Command:");

class CommandLine : public QWidget {
  Q_OBJECT

 public:
  explicit CommandLine(QWidget* parent = nullptr);

  void setPrompt(const QString& prompt);  // empty: the idle prompt
  void addHistory(const QString& line);
  void showCoordinates(QPointF world);

  QString prompt() const { return prompt_->text(); }
  QString history() const { return history_->toPlainText(); }
  QString coordinates() const { return coordinates_->text(); }
  QLineEdit* input() const { return input_; }

  // "12.5,-3" as a point; nothing for anything else.
  static std::optional<QPointF> pointOf(const QString& text);

 signals:
  void pointTyped(QPointF world);
  void escapePressed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void entered();

  QPlainTextEdit* history_;
  QLabel* prompt_;
  QLineEdit* input_;
  QLabel* coordinates_;
};

}  // namespace gw::programs::cad
