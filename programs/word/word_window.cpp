/*
 * Shows the document of a gw::word::Application in a read-only QPlainTextEdit and keeps the view's
 * selection and the document's selection in step in both directions. setApplication swaps the
 * application, its observer and its running-object registration. textChanged refills the view
 * through viewTextOf and keeps the ViewPositions that map positions across the breaks the view
 * adds. selectionChanged carries the document's selection into the view, and viewSelectionChanged
 * carries the view's back. showingSelection_ stops each direction from echoing into the other.
 */
#include "programs/word/word_window.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <filesystem>

#include "standins/word/word_file.h"

namespace gw::programs::word {

namespace {

const QString kProgramName = QStringLiteral("gridwell-word");
const QString kTextFilter = QStringLiteral(
    "Documents (*.txt *.docx);;Texts (*.txt);;Word documents (*.docx);;All files (*)");

}  // namespace

WordWindow::WordWindow(QSettings* settings, QWidget* parent)
    : DocumentWindow({kProgramName, tr("Document"), kTextFilter, QString(), tr("Recent &Documents"),
                      /*canCreate=*/false, /*canSave=*/false},
                     settings, parent),
      view_(new QPlainTextEdit) {
  setObjectName(QStringLiteral("WordWindow"));
  view_->setObjectName(QStringLiteral("TextView"));
  view_->setReadOnly(true);
  // A read-only view still lets the keys move and extend the selection.
  view_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(16);
  view_->setFont(font);
  setCentralWidget(view_);
  resize(800, 600);
  // Both signals are needed: a caret move with nothing selected emits only cursorPositionChanged.
  connect(view_, &QPlainTextEdit::selectionChanged, this, &WordWindow::viewSelectionChanged);
  connect(view_, &QPlainTextEdit::cursorPositionChanged, this, &WordWindow::viewSelectionChanged);
  buildFileMenu();
  // Starts without a document: the view is disabled and empty.
  setApplication(nullptr);
}

WordWindow::~WordWindow() {
  setApplication(nullptr);
}

QString WordWindow::documentName() const {
  return app_ ? QString::fromStdString(app_->document().name) : QString();
}

void WordWindow::loadDocument(const QString& path) {
  // Each opened file gets a fresh application. If opening throws, the current one stays, since
  // setApplication is not reached.
  auto app = gw::word::Application::create();
  const std::filesystem::path file(path.toStdString());
  gw::word::openDocument(app->document(), file);
  // Only the file name is kept, e.g. "/tmp/a.docx" becomes "a.docx".
  app->document().name = file.filename().string();
  setApplication(std::move(app));
}

void WordWindow::setApplication(std::shared_ptr<gw::word::Application> app) {
  if (running_) runningObjects().revoke(*running_);
  running_.reset();
  if (app_) app_->document().setObserver(nullptr);
  app_ = std::move(app);
  if (app_) {
    app_->document().setObserver(this);
    running_ = app_->registerAs(kProgId);
  }
  view_->setEnabled(app_ != nullptr);
  textChanged();
  documentShown();
}

void WordWindow::select(std::int64_t start, std::int64_t end) {
  if (app_) app_->document().select(start, end);
}

void WordWindow::textChanged() {
  // setPlainText moves the cursor and emits the view's signals; the flag stops that from selecting
  // position 0 in the document.
  showingSelection_ = true;
  ViewText shown = viewTextOf(app_ ? std::u16string_view(app_->document().text()) : u"");
  view_->setPlainText(QString::fromStdU16String(shown.text));
  positions_ = std::move(shown.positions);
  showingSelection_ = false;
  // Reapplies the document's selection to the newly filled view.
  selectionChanged();
}

void WordWindow::selectionChanged() {
  if (!app_) return;
  const gw::word::Document& document = app_->document();
  QTextCursor cursor(view_->document());
  // Anchor at the start, then extend to the end. Both are mapped to view positions, so with one
  // added break at 2048, document position 3000 becomes view position 3001.
  cursor.setPosition(static_cast<int>(positions_.toView(document.selectionStart())));
  cursor.setPosition(static_cast<int>(positions_.toView(document.selectionEnd())),
                     QTextCursor::KeepAnchor);
  showingSelection_ = true;
  view_->setTextCursor(cursor);
  view_->ensureCursorVisible();
  showingSelection_ = false;
}

void WordWindow::viewSelectionChanged() {
  if (showingSelection_ || !app_) return;
  const QTextCursor cursor = view_->textCursor();
  // The document's select notifies selectionChanged, which would set the cursor again.
  // selectionStart never exceeds selectionEnd, so a backward selection arrives in order.
  showingSelection_ = true;
  app_->document().select(static_cast<std::int64_t>(positions_.toDocument(
                              static_cast<std::size_t>(cursor.selectionStart()))),
                          static_cast<std::int64_t>(positions_.toDocument(
                              static_cast<std::size_t>(cursor.selectionEnd()))));
  showingSelection_ = false;
}

}  // namespace gw::programs::word
