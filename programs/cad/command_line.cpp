/*
 * Builds the strip under the drawing: a read-only history about three lines tall, the prompt, an
 * input field and the cursor coordinates, in light text on a dark ground. Return sends the field's
 * text through pointOf, and a valid X,Y is emitted as pointTyped. Other text is echoed into the
 * history with a hint. Escape in the field is caught by the event filter, which clears it and
 * emits escapePressed.
 */
#include "programs/cad/command_line.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <cmath>

namespace gw::programs::cad {

namespace {

constexpr int kHistoryLines = 3;
// Light text on a dark ground, as under the drawing.
const QColor kGround(52, 60, 72);
const QColor kInk(225, 228, 232);

QString coordinateText(double v) {
  return QString::number(v, 'f', 4);
}

}  // namespace

CommandLine::CommandLine(QWidget* parent)
    : QWidget(parent),
      history_(new QPlainTextEdit(this)),
      prompt_(new QLabel(kIdlePrompt, this)),
      input_(new QLineEdit(this)),
      coordinates_(new QLabel(this)) {
  setObjectName(QStringLiteral("CommandLine"));
  history_->setObjectName(QStringLiteral("CommandHistory"));
  prompt_->setObjectName(QStringLiteral("CommandPrompt"));
  input_->setObjectName(QStringLiteral("CommandInput"));
  coordinates_->setObjectName(QStringLiteral("CursorCoordinates"));

  QPalette colours = palette();
  // Window and Base both take the dark ground, so the strip, the history and the input field share
  // one background.
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base})
    colours.setColor(role, kGround);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
    colours.setColor(role, kInk);
  setPalette(colours);
  setAutoFillBackground(true);

  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  history_->setReadOnly(true);
  history_->setFocusPolicy(Qt::NoFocus);
  // The history keeps at most 200 lines and drops the oldest beyond that.
  history_->setMaximumBlockCount(200);
  history_->setFont(fixed);
  history_->setFrameShape(QFrame::NoFrame);
  // The height fits kHistoryLines lines plus 10 pixels; with a 16-pixel line spacing that gives
  // 58.
  history_->setFixedHeight(QFontMetrics(fixed).lineSpacing() * kHistoryLines + 10);
  input_->setFrame(false);
  // The filter sees the field's key presses first, so Escape can be caught before the line edit
  // handles it.
  input_->installEventFilter(this);
  coordinates_->setFont(fixed);
  // The width fits the widest expected pair, so the label does not resize the row as the cursor
  // moves.
  coordinates_->setMinimumWidth(
      QFontMetrics(fixed).horizontalAdvance(QStringLiteral("-0000000.0000, -0000000.0000")));
  coordinates_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(4, 0, 4, 2);
  row->addWidget(prompt_);
  row->addWidget(input_, 1);
  row->addWidget(coordinates_);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(history_);
  column->addLayout(row);

  connect(input_, &QLineEdit::returnPressed, this, &CommandLine::entered);
}

void CommandLine::setPrompt(const QString& prompt) {
  prompt_->setText(prompt.isEmpty() ? kIdlePrompt : prompt);
}

void CommandLine::addHistory(const QString& line) {
  history_->appendPlainText(line);
}

void CommandLine::showCoordinates(QPointF world) {
  coordinates_->setText(coordinateText(world.x()) + QStringLiteral(", ") +
                        coordinateText(world.y()));
}

std::optional<QPointF> CommandLine::pointOf(const QString& text) {
  // The text must split into exactly two parts at commas: " 12.5 , -3 " gives (12.5, -3), while
  // "1,2,3", "5," and "a,1" give nothing, as do non-finite values.
  const QStringList parts = text.trimmed().split(QLatin1Char(','));
  if (parts.size() != 2) return std::nullopt;
  bool okX = false, okY = false;
  const double x = parts[0].trimmed().toDouble(&okX);
  const double y = parts[1].trimmed().toDouble(&okY);
  if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  return QPointF(x, y);
}

void CommandLine::entered() {
  const QString text = input_->text();
  // The field is cleared before any check, so blank or rejected text also leaves it empty.
  input_->clear();
  if (text.trimmed().isEmpty()) return;
  if (std::optional<QPointF> p = pointOf(text)) {
    emit pointTyped(*p);
    return;
  }
  // Rejected text is echoed after the current prompt, followed by the expected form.
  addHistory(prompt_->text() + QLatin1Char(' ') + text);
  addHistory(QStringLiteral("Enter a point as X,Y."));
}

bool CommandLine::eventFilter(QObject* watched, QEvent* event) {
  if (watched == input_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    input_->clear();
    emit escapePressed();
    // Returning true consumes Escape, so the line edit does not handle it as well.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace gw::programs::cad
