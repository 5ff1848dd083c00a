#include "programs/cad/cad_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QVBoxLayout>

#include "platform/text.h"
#include "standins/cad/application.h"

namespace gw::cadview {

namespace {

const QString kProgramName = QStringLiteral("gridwell-cad");
const QString kRecentKey = QStringLiteral("recentFiles");
const QString kDrawingFilter = QStringLiteral("Drawings (*.dxf);;All files (*)");

QString qText(const std::u16string& s) {
  return QString::fromStdU16String(s);
}

QString pointText(const cad::Point3& p) {
  return QString::number(p.x, 'f', 4) + QLatin1Char(',') + QString::number(p.y, 'f', 4);
}

// What a pick without a prompt of its own asks.
QString promptOf(const cad::PickRequest& request) {
  if (!request.prompt.empty()) return qText(request.prompt);
  return request.kind == cad::PickRequest::Kind::Corner ? QStringLiteral("Specify opposite corner:")
                                                        : QStringLiteral("Specify point:");
}

}  // namespace

CadWindow::CadWindow(std::shared_ptr<cad::InteractivePicks> picks,
                     std::optional<std::string> version, QSettings* settings, QWidget* parent)
    : QMainWindow(parent),
      picks_(std::move(picks)),
      setup_{picks_, std::move(version)},
      settings_(settings),
      view_(new DrawingView),
      commandLine_(new CommandLine) {
  setObjectName(QStringLiteral("CadWindow"));
  auto* centre = new QWidget(this);
  auto* layout = new QVBoxLayout(centre);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(view_, 1);
  layout->addWidget(commandLine_);
  setCentralWidget(centre);
  resize(1000, 700);

  questions_.openPath = [this] {
    return QFileDialog::getOpenFileName(this, tr("Open Drawing"), QString(), kDrawingFilter);
  };
  questions_.savePath = [this](const QString& suggested) {
    return QFileDialog::getSaveFileName(this, tr("Save Drawing As"), suggested, kDrawingFilter);
  };
  questions_.saveChanges = [this](const QString& name) {
    return QMessageBox::question(this, kProgramName, tr("Save changes to %1?").arg(name),
                                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                 QMessageBox::Save);
  };
  questions_.showError = [this](const QString& text) {
    QMessageBox::critical(this, kProgramName, text);
  };

  connect(view_, &DrawingView::cursorMoved, commandLine_, &CommandLine::showCoordinates);
  connect(commandLine_, &CommandLine::pointTyped, this, &CadWindow::answerTyped);
  connect(commandLine_, &CommandLine::escapePressed, this, &CadWindow::abortPick);
  buildMenus();
  picks_->setObserver(this);
  setDrawing(OpenDrawing::create(setup_));
  view_->setFocus();
}

CadWindow::~CadWindow() {
  picks_->setObserver(nullptr);
  picks_->abort();
  setDrawing(nullptr);
}

void CadWindow::buildMenus() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  auto add = [&](QMenu* menu, const QString& text, QKeySequence keys, auto slot, const char* name) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  add(
      file, tr("&New"), QKeySequence::New, [this] { newDrawing(); }, "ActionNew");
  add(
      file, tr("&Open..."), QKeySequence::Open,
      [this] {
        if (!mayLeaveDrawing()) return;
        const QString path = questions_.openPath();
        if (!path.isEmpty()) openFile(path);
      },
      "ActionOpen");
  drawingActions_ << add(
      file, tr("&Save"), QKeySequence::Save, [this] { save(); }, "ActionSave");
  drawingActions_ << add(
      file, tr("Save &As..."), QKeySequence(QStringLiteral("Ctrl+Shift+S")), [this] { saveAs(); },
      "ActionSaveAs");
  drawingActions_ << add(
      file, tr("&Close"), QKeySequence(QStringLiteral("Ctrl+W")), [this] { closeDrawing(); },
      "ActionClose");
  file->addSeparator();
  recentMenu_ = file->addMenu(tr("Recent &Drawings"));
  recentMenu_->setObjectName(QStringLiteral("RecentMenu"));
  file->addSeparator();
  add(
      file, tr("&Quit"), QKeySequence(QStringLiteral("Ctrl+Q")), [this] { close(); }, "ActionQuit");

  QMenu* viewMenu = menuBar()->addMenu(tr("&View"));
  drawingActions_ << add(
      viewMenu, tr("Zoom &Extents"), QKeySequence(), [this] { view_->zoomExtents(); },
      "ActionZoomExtents");
  rebuildRecentMenu();
}

void CadWindow::setDrawing(std::shared_ptr<OpenDrawing> drawing) {
  // A pick that waits belongs to the drawing that goes: its caller hears of the abort.
  if (picks_->waiting() && drawing != drawing_) picks_->abort();
  if (running_) runningObjects().revoke(*running_);
  running_.reset();
  if (drawing_) {
    drawing_->setObserver(nullptr);
    drawing_->setSavedNotice(nullptr);
  }
  drawing_ = std::move(drawing);
  if (drawing_) {
    drawing_->setObserver(this);
    drawing_->setSavedNotice([this] { drawingSaved(); });
    running_ = cad::registerRunning(drawing_->application(), kProgId);
  }
  for (QAction* action : drawingActions_) action->setEnabled(drawing_ != nullptr);
  view_->showDrawing(drawing_, picks_.get());
  updateTitle();
}

bool CadWindow::mayLeaveDrawing() {
  if (!drawing_ || !drawing_->modified()) return true;
  switch (questions_.saveChanges(qText(drawing_->name()))) {
    case QMessageBox::Save:
      return save();
    case QMessageBox::Discard:
      return true;
    default:
      return false;
  }
}

bool CadWindow::openFile(const QString& path) {
  if (!mayLeaveDrawing()) return false;
  std::shared_ptr<OpenDrawing> opened;
  try {
    opened = OpenDrawing::open(std::filesystem::path(path.toStdString()), setup_);
  } catch (const std::exception& e) {
    if (!QFileInfo::exists(path)) forget(path);
    questions_.showError(tr("Cannot open %1:\n%2").arg(path, QString::fromUtf8(e.what())));
    return false;
  }
  setDrawing(std::move(opened));
  remember(QFileInfo(path).absoluteFilePath());
  return true;
}

bool CadWindow::newDrawing() {
  if (!mayLeaveDrawing()) return false;
  setDrawing(OpenDrawing::create(setup_));
  return true;
}

bool CadWindow::closeDrawing() {
  if (!mayLeaveDrawing()) return false;
  setDrawing(nullptr);
  return true;
}

bool CadWindow::save() {
  if (!drawing_) return false;
  if (!drawing_->path()) return saveAs();
  return saveTo(QString::fromStdString(drawing_->path()->string()));
}

bool CadWindow::saveAs() {
  if (!drawing_) return false;
  const QString suggested = drawing_->path() ? QString::fromStdString(drawing_->path()->string())
                                             : qText(drawing_->name());
  QString path = questions_.savePath(suggested);
  if (path.isEmpty()) return false;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".dxf");
  return saveTo(path);
}

bool CadWindow::saveTo(const QString& path) {
  try {
    drawing_->saveTo(std::filesystem::path(path.toStdString()));
  } catch (const std::exception& e) {
    questions_.showError(tr("Cannot save %1:\n%2").arg(path, QString::fromUtf8(e.what())));
    return false;
  }
  return true;
}

void CadWindow::drawingSaved() {
  if (drawing_ && drawing_->path())
    remember(QFileInfo(QString::fromStdString(drawing_->path()->string())).absoluteFilePath());
  updateTitle();
}

void CadWindow::updateTitle() {
  if (!drawing_) {
    setWindowTitle(kProgramName);
    setWindowModified(false);
    return;
  }
  setWindowTitle(qText(drawing_->name()) + QStringLiteral("[*] - ") + kProgramName);
  setWindowModified(drawing_->modified());
}

QStringList CadWindow::recentFiles() const {
  return settings_ ? settings_->value(kRecentKey).toStringList() : QStringList();
}

void CadWindow::remember(const QString& path) {
  if (!settings_) return;
  QStringList files = recentFiles();
  files.removeAll(path);
  files.prepend(path);
  while (files.size() > kRecentFilesKept) files.removeLast();
  settings_->setValue(kRecentKey, files);
  rebuildRecentMenu();
}

void CadWindow::forget(const QString& path) {
  if (!settings_) return;
  QStringList files = recentFiles();
  files.removeAll(QFileInfo(path).absoluteFilePath());
  files.removeAll(path);
  settings_->setValue(kRecentKey, files);
  rebuildRecentMenu();
}

void CadWindow::rebuildRecentMenu() {
  recentMenu_->clear();
  const QStringList files = recentFiles();
  int n = 0;
  for (const QString& path : files) {
    QAction* action =
        recentMenu_->addAction(QStringLiteral("&%1 %2").arg(++n).arg(QFileInfo(path).fileName()));
    action->setToolTip(path);
    action->setData(path);
    connect(action, &QAction::triggered, this, [this, path] { openFile(path); });
  }
  recentMenu_->setEnabled(!files.isEmpty());
}

void CadWindow::entityChanged(cad::EntityId id) {
  view_->entityChanged(id);
  if (!isWindowModified()) updateTitle();
}

void CadWindow::selectionsChanged() {
  view_->selectionsChanged();
}

void CadWindow::redrawRequested() {
  view_->redrawRequested();
}

void CadWindow::pickWaiting(const cad::PickRequest& request) {
  commandLine_->setPrompt(promptOf(request));
  view_->pickWaiting(request);
}

void CadWindow::pickEnded(const cad::PickRequest& request,
                          const std::optional<cad::Point3>& point) {
  commandLine_->addHistory(promptOf(request) + QLatin1Char(' ') +
                           (point ? pointText(*point) : QStringLiteral("*Cancel*")));
  commandLine_->setPrompt({});
  view_->pickEnded();
}

void CadWindow::answerTyped(QPointF world) {
  if (!picks_->waiting()) {
    commandLine_->addHistory(tr("No pick is waiting for a point."));
    return;
  }
  picks_->answer({world.x(), world.y(), 0.0});
}

void CadWindow::abortPick() {
  picks_->abort();
}

void CadWindow::closeEvent(QCloseEvent* event) {
  if (!mayLeaveDrawing()) {
    event->ignore();
    return;
  }
  picks_->abort();
  event->accept();
}

}  // namespace gw::cadview
