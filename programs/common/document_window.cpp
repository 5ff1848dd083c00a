/*
 * Keeps the shared window's document lifecycle: every action that would replace or drop the open
 * document first passes mayLeaveDocument, which may ask the person and save, and the subclass then
 * loads, creates or drops it through the virtual hooks. Each question goes through the Questions
 * callbacks, set to dialogs in the constructor and replaceable through questions(). Saving goes
 * through savedDocument()->saveTo. The program reports back with documentSaved, documentChanged
 * and documentShown, which refresh the recent list, the enabled actions and the title with its
 * modified mark.
 */
#include "programs/common/document_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>

namespace gw::programs {

DocumentWindow::DocumentWindow(Kind kind, QSettings* settings, QWidget* parent)
    : QMainWindow(parent), kind_(std::move(kind)) {
  // Each default captures `this` and reads kind_, so the dialogs name this program and its
  // documents.
  questions_.openPath = [this] {
    return QFileDialog::getOpenFileName(this, tr("Open %1").arg(kind_.noun), QString(),
                                        kind_.fileFilter);
  };
  questions_.savePath = [this](const QString& suggested) {
    return QFileDialog::getSaveFileName(this, tr("Save %1 As").arg(kind_.noun), suggested,
                                        kind_.fileFilter);
  };
  // Save is the default button, so pressing Enter saves.
  questions_.saveChanges = [this](const QString& name) {
    return QMessageBox::question(this, kind_.program, tr("Save changes to %1?").arg(name),
                                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                 QMessageBox::Save);
  };
  questions_.showError = [this](const QString& text) {
    QMessageBox::critical(this, kind_.program, text);
  };
  // The menu is parented to the window, which deletes it; choosing an entry goes through openFile,
  // so the question about a changed document still comes first.
  auto* recentMenu = new QMenu(kind_.recentMenuTitle, this);
  recent_ = std::make_unique<RecentFiles>(settings, recentMenu,
                                          [this](const QString& path) { openFile(path); });
}

QMenu* DocumentWindow::buildFileMenu() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  // Each action gets an object name such as "ActionOpen" so it can be found by name; the window is
  // the connection's context, so a slot never runs after the window is gone.
  auto add = [&](const QString& text, QKeySequence keys, auto slot, const char* name) {
    QAction* action = file->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  // New appears only for programs that can create; Save and Save As only for those that save.
  if (kind_.canCreate)
    add(
        tr("&New"), QKeySequence::New, [this] { newDocument(); }, "ActionNew");
  add(
      tr("&Open..."), QKeySequence::Open,
      [this] {
        // Asking before the dialog lets Cancel stop before a file is chosen.
        if (!mayLeaveDocument()) return;
        const QString path = questions_.openPath();
        if (!path.isEmpty()) openFile(path);
      },
      "ActionOpen");
  if (kind_.canSave) {
    documentActions_ << add(
        tr("&Save"), QKeySequence::Save, [this] { save(); }, "ActionSave");
    documentActions_ << add(
        tr("Save &As..."), QKeySequence(QStringLiteral("Ctrl+Shift+S")), [this] { saveAs(); },
        "ActionSaveAs");
  }
  // Close is always present and, like Save and Save As, is enabled only while a document is shown.
  documentActions_ << add(
      tr("&Close"), QKeySequence(QStringLiteral("Ctrl+W")), [this] { closeDocument(); },
      "ActionClose");
  file->addSeparator();
  file->addMenu(recent_->menu());
  file->addSeparator();
  add(
      tr("&Quit"), QKeySequence(QStringLiteral("Ctrl+Q")), [this] { close(); }, "ActionQuit");
  return file;
}

// True without asking when nothing savable is open or it is unchanged. Save returns save()'s
// result, so a failed or cancelled save keeps the document; Cancel or any other answer keeps it
// too.
bool DocumentWindow::mayLeaveDocument() {
  OpenDocument* document = savedDocument();
  if (!document || !document->modified()) return true;
  switch (questions_.saveChanges(documentName())) {
    case QMessageBox::Save:
      return save();
    case QMessageBox::Discard:
      return true;
    default:
      return false;
  }
}

bool DocumentWindow::openFile(const QString& path) {
  if (!mayLeaveDocument()) return false;
  try {
    loadDocument(path);
  } catch (const std::exception& e) {
    // Only a file that no longer exists is dropped from the recent list; one that exists but fails
    // to load keeps its entry.
    if (!QFileInfo::exists(path)) recent_->forget(path);
    showError(tr("Cannot open %1:\n%2").arg(path, QString::fromUtf8(e.what())));
    return false;
  }
  // Remembered by absolute path, so one file opened through different relative paths stays a
  // single entry.
  recent_->remember(QFileInfo(path).absoluteFilePath());
  return true;
}

bool DocumentWindow::newDocument() {
  // The check is repeated here because the method is public and callable without the menu.
  if (!kind_.canCreate || !mayLeaveDocument()) return false;
  createDocument();
  return true;
}

bool DocumentWindow::closeDocument() {
  if (!mayLeaveDocument()) return false;
  dropDocument();
  return true;
}

bool DocumentWindow::save() {
  OpenDocument* document = savedDocument();
  if (!document) return false;
  // A document never saved has no path, so Save falls through to Save As.
  if (!document->path()) return saveAs();
  return saveTo(QString::fromStdString(document->path()->string()));
}

bool DocumentWindow::saveAs() {
  OpenDocument* document = savedDocument();
  if (!document) return false;
  // Suggests the current path, or the bare document name for one not yet saved.
  const QString suggested =
      document->path() ? QString::fromStdString(document->path()->string()) : documentName();
  QString path = questions_.savePath(suggested);
  if (path.isEmpty()) return false;
  // With defaultSuffix "xlsx", "book" becomes "book.xlsx", while "book.csv" keeps its own suffix.
  if (!kind_.defaultSuffix.isEmpty() && QFileInfo(path).suffix().isEmpty())
    path += QLatin1Char('.') + kind_.defaultSuffix;
  return saveTo(path);
}

bool DocumentWindow::saveTo(const QString& path) {
  try {
    // Both callers check savedDocument() first. Success changes neither the recent list nor the
    // title here; they change only when the program calls documentSaved.
    savedDocument()->saveTo(std::filesystem::path(path.toStdString()));
  } catch (const std::exception& e) {
    showError(tr("Cannot save %1:\n%2").arg(path, QString::fromUtf8(e.what())));
    return false;
  }
  return true;
}

void DocumentWindow::documentSaved() {
  OpenDocument* document = savedDocument();
  if (document && document->path())
    recent_->remember(
        QFileInfo(QString::fromStdString(document->path()->string())).absoluteFilePath());
  updateTitle();
}

void DocumentWindow::documentChanged() {
  // Only a change from the unmarked state retitles; once the mark is set, further changes skip the
  // work.
  if (!isWindowModified()) updateTitle();
}

void DocumentWindow::documentShown() {
  // Save, Save As and Close follow whether a document is shown.
  for (QAction* action : documentActions_) action->setEnabled(hasDocument());
  updateTitle();
}

QString DocumentWindow::waitingNotice() const {
  if (!waiting_) return {};
  return QStringLiteral(
             "Waiting: another %1 serves %2; automation reaches its document, not "
             "this one, until it ends.")
      .arg(kind_.program, waitingProgId_);
}

void DocumentWindow::setWaitingBehind(bool waiting, const QString& progId) {
  waiting_ = waiting;
  waitingProgId_ = progId;
  // The bar is built on the first call; later calls only change its text and visibility.
  if (waitingBar_ == nullptr) {
    waitingBar_ = new QToolBar(this);
    waitingBar_->setObjectName(QStringLiteral("WaitingBar"));
    waitingBar_->setMovable(false);
    waitingBar_->setFloatable(false);
    // Hidden from the toolbar context menu so the person cannot switch the bar off.
    waitingBar_->toggleViewAction()->setVisible(false);
    waitingBar_->setStyleSheet(QStringLiteral("QToolBar { background: #fff3b0; border: 0; }"));
    waitingLabel_ = new QLabel(waitingBar_);
    waitingLabel_->setContentsMargins(6, 3, 6, 3);
    waitingBar_->addWidget(waitingLabel_);
    addToolBar(Qt::TopToolBarArea, waitingBar_);
  }
  waitingLabel_->setText(waitingNotice());
  waitingBar_->setVisible(waiting_);
  updateTitle();
}

void DocumentWindow::updateTitle() {
  const QString waitingMark = waiting_ ? QStringLiteral(" (waiting)") : QString();
  if (!hasDocument()) {
    setWindowTitle(kind_.program + waitingMark);
    setWindowModified(false);
    return;
  }
  // "[*]" is where Qt shows the modified mark, e.g. "book.xlsx[*] - gridwell-sheet (waiting)".
  setWindowTitle(documentName() + QStringLiteral("[*] - ") + kind_.program + waitingMark);
  OpenDocument* document = savedDocument();
  setWindowModified(document && document->modified());
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open; closing() runs only after consent.
  if (!mayLeaveDocument()) {
    event->ignore();
    return;
  }
  closing();
  event->accept();
}

}  // namespace gw::programs
