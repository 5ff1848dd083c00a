#include "app/main_window.h"

#include <cstdio>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStatusTipEvent>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTextEdit>

#include "app/desktop_frame.h"
#include "app/fonts.h"
#include "app/manual_page.h"
#include "app/option_watch.h"
#include "app/pictures.h"
#include "app/status_bar.h"
#include "automation/control_names.h"
#include "automation/option_controls.h"
#include "automation/product_notice.h"
#include "widgets/qt_tray_shell.h"

namespace gw::app {

namespace {

constexpr const char* kAboutCaption = "欢迎使用Gridwell(Tabulix)";
constexpr const char* kAboutVersion = "Gridwell V2016.04.13.40";

QString notice() {
  return QString::fromUtf8(automation::kProductNotice);
}

}  // namespace

TFormTabulix::TFormTabulix(FormServices services)
    : services_(std::move(services)),
      program_(this),
      slideHost_(this, program_),
      smartMinimize_(slideHost_) {
  if (services_.boxes == nullptr) {
    ownBoxes_ = std::make_unique<QtMessageBoxes>();
    services_.boxes = ownBoxes_.get();
  }
  if (services_.options == nullptr) {
    ownOptions_ = std::make_unique<OptionsFileStore>();
    services_.options = ownOptions_.get();
  }
  if (services_.manual == nullptr) {
    ownManual_ = std::make_unique<EmbeddedManualStore>();
    services_.manual = ownManual_.get();
  }
  if (services_.trayShell == nullptr) {
    ownTrayShell_ =
        std::make_unique<widgets::QtTrayShell>(this, QSystemTrayIcon::isSystemTrayAvailable());
    services_.trayShell = ownTrayShell_.get();
  }
  if (services_.foreground == nullptr) {
    ownForeground_ = std::make_unique<QtForegroundShell>(program_);
    services_.foreground = ownForeground_.get();
  }
  if (!services_.beep) services_.beep = [] { QApplication::beep(); };
  if (!services_.terminate) services_.terminate = [] { QCoreApplication::quit(); };
  if (services_.executable.empty())
    services_.executable = QCoreApplication::applicationFilePath().toStdString();

  buildWindow();

  trayIcon_ = std::make_unique<widgets::TTrayIcon>(*services_.trayShell, program_, windowIcon(),
                                                   kProgramTitle);
  trayIcon_->setHint(kProgramTitle);
  trayIcon_->setPopupMenu(trayMenu_);
  trayIcon_->OnMouseUp = [this](widgets::MouseButton button, widgets::ShiftState, int, int) {
    TrayIcon1MouseUp(button);
  };
  smartMinimize_.Steps = 6;
  frame_ = new DesktopFrame(this);
  connect(frame_, &DesktopFrame::edgesChanged, this, [this] { FormResize(); });
  connect(frame_, &DesktopFrame::shownNormal, this, [this] {
    // Shown again by the desktop while the program counts itself minimised: Qt is told, which
    // reports the restore (back at the window's place) as any other.
    if (program_.isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  });
  program_.setBeforeRestore([this] { frame_->placeInsideAt(geometry().topLeft()); });

  if (services_.echoPort && !echo_.listen(*services_.echoPort)) {
    // The program goes on without the responder.
    std::fprintf(stderr, "gridwell: %s\n", echo_.errorText().toLocal8Bit().constData());
  }

  bindCommands();
  FormCreate();
}

TFormTabulix::~TFormTabulix() {
  // The tray icon goes before the shell it lives in.
  trayIcon_.reset();
}

void TFormTabulix::handle(const std::function<void()>& action) {
  guarded(*services_.boxes, this, action);
}

void TFormTabulix::FormCreate() {
  setWindowTitle(QString::fromUtf8(kWindowCaption));
  closeAllowed_ = 0;
  pageControl_->setCurrentIndex(0);
  optionsFile_ = optionsFileName(services_.executable);
  std::error_code missing;
  if (std::filesystem::exists(optionsFile_, missing)) {
    try {
      services_.options->LoadOptions(*this, optionsFile_);
    } catch (...) {
      // The window opens with what was restored; the remaining creation steps are skipped.
      optionsUnreadable_ = true;
      reportError(*services_.boxes, this, std::current_exception());
      return;
    }
  }
  optionsChanged_ = 0;
  for (const char* label : {automation::controls::LabelExcel, automation::controls::LabelACAD,
                            automation::controls::LabelWord})
    setCaption(label, automation::kProductNotice);
  // The drop-down lists the options file left without an entry show their first one (the
  // program's own selection: not a change of the user's).
  for (const automation::ControlDesign& design : automation::optionControls()) {
    if (design.kind != automation::ControlKind::DropDownList) continue;
    auto* list = findChild<QComboBox*>(
        QString::fromUtf8(design.name.data(), static_cast<qsizetype>(design.name.size())));
    if (list->currentIndex() < 0) list->setCurrentIndex(design.itemIndex);
  }
}

void TFormTabulix::showCentred() {
  // With the frame known before the window appears, it appears at its outer size and centred.
  frame_->askBeforeShowing();
  FormResize();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect outer(QPoint(), QSize(kOuterWidth, kOuterHeight));
    outer.moveCenter(screen->availableGeometry().center());
    const QMargins edges = frameEdges();
    setGeometry(QRect(outer.topLeft() + QPoint(edges.left(), edges.top()), size()));
  }
  // The native window was made before the window had its place.
  frame_->placeInsideAt(geometry().topLeft());
  show();
}

// ---- commands ----

void TFormTabulix::runConversion(const ConversionHandler& handler) {
  // A run pumps messages, so another start command can arrive while it goes on; the runs share
  // the application references, so a second one is refused instead of nested inside the first.
  if (converting_) {
    services_.beep();
    return;
  }
  if (!handler) return;
  converting_ = true;
  handle([&] { handler(runState_, *this); });
  converting_ = false;
}

void TFormTabulix::ButtonDrawExcelClick() {
  runConversion(services_.conversions.excelToCad);
}

void TFormTabulix::DRBCADClick() {
  runConversion(services_.conversions.cadToExcel);
}

void TFormTabulix::DRBWordClick() {
  runConversion(services_.conversions.wordToCad);
}

void TFormTabulix::DRBCanExcelClick() {
  automation::DRBCanExcelClick(runState_);
}

void TFormTabulix::MFileMinimizeClick() {
  handle([this] { smartMinimize_.Minimize(); });
}

void TFormTabulix::TBGetManualClick() {
  handle([this] {
    services_.manual->SaveWithDialog(this, QStringLiteral("MS Word 文档"), QStringLiteral("doc"),
                                     false);
  });
}

void TFormTabulix::TBAboutClick() {
  handle([this] {
    services_.boxes->show(this, QString::fromUtf8(kAboutCaption),
                          QString::fromUtf8(kAboutVersion) + QStringLiteral("\n\n") + notice(),
                          BoxIcon::Information);
  });
}

void TFormTabulix::AboutClick() {
  handle([this] {
    services_.boxes->show(this, QString::fromUtf8(kProgramTitle), notice(), BoxIcon::None);
  });
}

void TFormTabulix::quit() {
  closeAllowed_ = 1;
  // A failed save raises here: the program keeps running, with the close now allowed. A file
  // that could not be read at start (reported then) may be no options file at all, or the file
  // a link in its place leads to: it stays as it is.
  if (optionsChanged_ != 0 && !optionsUnreadable_) {
    // An installed program's folder in the user's configuration folder may not exist yet; a
    // failure to make it shows in the save. Beside the executable nothing is made.
    std::error_code ignored;
    if (isInstalledProgram(services_.executable))
      std::filesystem::create_directories(optionsFile_.parent_path(), ignored);
    services_.options->SaveOptions(*this, optionsFile_);
  }
  services_.terminate();
  runState_.excelApplication = Variant();
  runState_.cadApplication = Variant();
}

void TFormTabulix::MFileQuitClick() {
  handle([this] { quit(); });
}

void TFormTabulix::QuitClick() {
  handle([this] { quit(); });
}

void TFormTabulix::RestoreClick() {
  handle([this] { forceForegroundWindow(); });
}

void TFormTabulix::TrayIcon1MouseUp(widgets::MouseButton button) {
  if (button == widgets::MouseButton::Left) handle([this] { forceForegroundWindow(); });
}

void TFormTabulix::PageControl1Change() {
  if (pageControl_->currentWidget() == manual_->parentWidget()) resetManual(manual_);
}

bool TFormTabulix::WMQueryEndSession() {
  return true;
}

bool TFormTabulix::forceForegroundWindow() {
  return ForceForeground(*services_.foreground, this);
}

// ---- window events ----

bool TFormTabulix::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    // The hint of the control under the pointer, or nothing over a control without one.
    statusBar_->setPanelText(0, static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}

void TFormTabulix::closeEvent(QCloseEvent* event) {
  handle([this] { smartMinimize_.Minimize(); });
  if (closeAllowed_ != 0) {
    event->accept();
    services_.terminate();
  } else {
    event->ignore();
  }
}

QMargins TFormTabulix::frameEdges() const {
  if (frame_ != nullptr)
    if (std::optional<QMargins> published = frame_->edges()) return *published;
  const QRect outer = frameGeometry();
  const QRect inside = geometry();
  return {inside.left() - outer.left(), inside.top() - outer.top(), outer.right() - inside.right(),
          outer.bottom() - inside.bottom()};
}

void TFormTabulix::FormResize() {
  // Minimised, the window keeps its size: a resize would show it again on some desktops. It is
  // sized when it comes back.
  if (program_.isMinimized()) return;
  // The outer size is fixed; the inside is what the frame leaves of it.
  const QMargins edges = frameEdges();
  const QSize client(kOuterWidth - edges.left() - edges.right(),
                     kOuterHeight - edges.top() - edges.bottom());
  if (minimumSize() != client || maximumSize() != client) setFixedSize(client);
  if (size() != client) resize(client);
}

void TFormTabulix::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

void TFormTabulix::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  FormResize();
}

void TFormTabulix::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) {
    program_.windowStateChangedByDesktop(isMinimized());
    FormResize();
  }
}

void TFormTabulix::mouseReleaseEvent(QMouseEvent* event) {
  QMainWindow::mouseReleaseEvent(event);
  // FormMouseUp: only a release over the window's own surface, not over one of its controls.
  QWidget* under = childAt(event->position().toPoint());
  if (under == nullptr || under == centralWidget()) handle([this] { forceForegroundWindow(); });
}

}  // namespace gw::app
