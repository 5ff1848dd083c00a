/*
 * Builds the drawing window, with the view over the command line, DocumentWindow's File menu plus
 * a View menu, and wires the view, the command line and the shared interactive picks together.
 * Every change of drawing, whether from the constructor, New, Open, drop or the destructor, goes
 * through setDrawing. setDrawing detaches the old drawing's callbacks, withdraws its
 * running-object registration, registers the new drawing's application under kProgId, and
 * refreshes the view and the drawing-only actions. The picks report prompts through pickWaiting
 * and pickEnded, and they are answered by points typed on the command line or aborted by Escape.
 */
#include "programs/cad/cad_window.h"

#include <QAction>
#include <QMenuBar>
#include <QVBoxLayout>

#include "platform/text.h"
#include "standins/cad/application.h"

namespace gw::programs::cad {

namespace {

const QString kProgramName = QStringLiteral("gridwell-cad");
const QString kDrawingFilter = QStringLiteral("Drawings (*.dxf);;All files (*)");

QString qText(const std::u16string& s) {
  return QString::fromStdU16String(s);
}

QString pointText(const gw::cad::Point3& p) {
  return QString::number(p.x, 'f', 4) + QLatin1Char(',') + QString::number(p.y, 'f', 4);
}

// What a pick without a prompt of its own asks.
QString promptOf(const gw::cad::PickRequest& request) {
  // A request's own prompt wins; otherwise its kind picks the corner text or the point text.
  if (!request.prompt.empty()) return qText(request.prompt);
  return request.kind == gw::cad::PickRequest::Kind::Corner
             ? QStringLiteral("Specify opposite corner:")
             : QStringLiteral("Specify point:");
}

}  // namespace

// setup_ is built from the picks_ member rather than the moved-from parameter, so picks_ must stay
// declared before setup_ or setup_ would get an empty pointer.
CadWindow::CadWindow(std::shared_ptr<gw::cad::InteractivePicks> picks,
                     std::optional<std::string> version, QSettings* settings, QWidget* parent)
    : DocumentWindow({kProgramName, tr("Drawing"), kDrawingFilter, QStringLiteral("dxf"),
                      tr("Recent &Drawings")},
                     settings, parent),
      picks_(std::move(picks)),
      setup_{picks_, std::move(version)},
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

  connect(view_, &DrawingView::cursorMoved, commandLine_, &CommandLine::showCoordinates);
  connect(commandLine_, &CommandLine::pointTyped, this, &CadWindow::answerTyped);
  connect(commandLine_, &CommandLine::escapePressed, this, &CadWindow::abortPick);
  buildMenus();
  // The window hears of picks from here on, and starts with a new empty drawing made from setup_,
  // as File > New makes one.
  picks_->setObserver(this);
  setDrawing(OpenDrawing::create(setup_));
  view_->setFocus();
}

CadWindow::~CadWindow() {
  // The observer is cleared before the abort, so the abort cannot call back into a window that is
  // being destroyed; setDrawing(nullptr) then revokes the registration and detaches the drawing.
  picks_->setObserver(nullptr);
  picks_->abort();
  setDrawing(nullptr);
}

void CadWindow::buildMenus() {
  buildFileMenu();
  QMenu* viewMenu = menuBar()->addMenu(tr("&View"));
  QAction* extents = viewMenu->addAction(tr("Zoom &Extents"));
  extents->setObjectName(QStringLiteral("ActionZoomExtents"));
  connect(extents, &QAction::triggered, this, [this] { view_->zoomExtents(); });
  // Actions in drawingActions_ are enabled by setDrawing only while a drawing is open.
  drawingActions_ << extents;
}

void CadWindow::setDrawing(std::shared_ptr<OpenDrawing> drawing) {
  // A pick that waits belongs to the drawing that goes: its caller hears of the abort.
  if (picks_->waiting() && drawing != drawing_) picks_->abort();
  // The previous application is withdrawn from the running objects before the new one registers
  // under the same kProgId, so at most one is registered by this window.
  if (running_) runningObjects().revoke(*running_);
  running_.reset();
  // The old drawing may outlive this call through other shared owners, so its observer and saved
  // notice must stop pointing at this window.
  if (drawing_) {
    drawing_->setObserver(nullptr);
    drawing_->setSavedNotice(nullptr);
  }
  drawing_ = std::move(drawing);
  if (drawing_) {
    drawing_->setObserver(this);
    drawing_->setSavedNotice([this] { documentSaved(); });
    running_ = gw::cad::registerRunning(drawing_->application(), kProgId);
  }
  for (QAction* action : drawingActions_) action->setEnabled(drawing_ != nullptr);
  view_->showDrawing(drawing_, picks_.get());
  documentShown();
}

QString CadWindow::documentName() const {
  return drawing_ ? qText(drawing_->name()) : QString();
}

void CadWindow::loadDocument(const QString& path) {
  setDrawing(OpenDrawing::open(std::filesystem::path(path.toStdString()), setup_));
}

void CadWindow::createDocument() {
  setDrawing(OpenDrawing::create(setup_));
}

void CadWindow::entityChanged(gw::cad::EntityId id) {
  view_->entityChanged(id);
  documentChanged();
}

void CadWindow::selectionsChanged() {
  view_->selectionsChanged();
}

void CadWindow::redrawRequested() {
  view_->redrawRequested();
}

void CadWindow::pickWaiting(const gw::cad::PickRequest& request) {
  commandLine_->setPrompt(promptOf(request));
  view_->pickWaiting(request);
  // The user is asked to pick here: the window comes to the front and takes the keyboard (the
  // desktop is asked through the window manager), so that a click or Escape reaches it.
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  raise();
  activateWindow();
  view_->setFocus();
}

void CadWindow::pickEnded(const gw::cad::PickRequest& request,
                          const std::optional<gw::cad::Point3>& point) {
  // Each ended pick leaves one history line, e.g. "Specify point: 12.5000,3.0000", or the prompt
  // followed by *Cancel* when no point came.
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
  // A typed point is two-dimensional, so it is answered with z set to 0.
  picks_->answer({world.x(), world.y(), 0.0});
}

void CadWindow::abortPick() {
  picks_->abort();
}

}  // namespace gw::programs::cad
