// TFormTabulix, the main window FormTabulix: four tabs with the conversions' option controls,
// toolbar, menus, tray icon, status bar and gauges. It is the window port of every conversion it
// starts, and decides when the program may really end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include <QMainWindow>
#include <QMargins>

#include "app/conversion_bindings.h"
#include "app/foreground.h"
#include "app/manual_store.h"
#include "app/message_boxes.h"
#include "app/options_store.h"
#include "app/udp_echo.h"
#include "automation/run_state.h"
#include "automation/window_port.h"
#include "widgets/program_window.h"
#include "widgets/qt_slide_host.h"
#include "widgets/smart_minimize.h"
#include "widgets/tray_icon.h"

class QAction;
class QMenu;
class QTabWidget;
class QTextEdit;

namespace gw::widgets {
class TPieGauge;
}

namespace gw::app {

class DesktopFrame;
class OptionWatch;
class TStatusBar;

// What the window uses from outside; anything left empty gets the desktop's own.
struct FormServices {
  MessageBoxes* boxes = nullptr;
  OptionsStore* options = nullptr;
  ManualStore* manual = nullptr;
  widgets::TrayShell* trayShell = nullptr;
  ForegroundShell* foreground = nullptr;
  ConversionBindings conversions;
  std::function<void()> beep;
  // Asks the application to end its message loop.
  std::function<void()> terminate;
  // Port of the echo responder: 0 takes a free one, nothing runs none.
  std::optional<quint16> echoPort = kEchoPort;
  // The program file; the options file lies beside it.
  std::filesystem::path executable;
};

inline constexpr const char* kWindowCaption = "Gridwell(Tabulix)V2016.04.13.40";
inline constexpr int kOuterWidth = 468;
inline constexpr int kOuterHeight = 368;

class TFormTabulix : public QMainWindow, public automation::WindowPort {
  Q_OBJECT

 public:
  explicit TFormTabulix(FormServices services = {});
  ~TFormTabulix() override;

  // Shows the window at the centre of the desktop.
  void showCentred();

  // Commands and events, named after their controls.
  void ButtonDrawExcelClick();
  void DRBCADClick();
  void DRBWordClick();
  void DRBCanExcelClick();
  void MFileMinimizeClick();
  void TBGetManualClick();
  void TBAboutClick();
  void MFileQuitClick();
  void AboutClick();
  void RestoreClick();
  void QuitClick();
  void TrayIcon1MouseUp(widgets::MouseButton button);
  void PageControl1Change();
  // The desktop asks whether the session may end: yes, and nothing is saved.
  bool WMQueryEndSession();

  // ForceForeground with this window.
  bool forceForegroundWindow();

  // Module state.
  bool optionsChanged() const { return optionsChanged_ != 0; }
  bool closeAllowed() const { return closeAllowed_ != 0; }
  const std::filesystem::path& optionsFile() const { return optionsFile_; }
  automation::RunState& runState() { return runState_; }
  bool converting() const { return converting_; }

  widgets::ProgramWindow& program() { return program_; }
  widgets::TTrayIcon& trayIcon() { return *trayIcon_; }
  widgets::TSmartMinimize& smartMinimize() { return smartMinimize_; }
  UdpEchoResponder& echoResponder() { return echo_; }
  QMenu* trayMenu() const { return trayMenu_; }
  widgets::TrayShell* trayShell() const { return services_.trayShell; }
  TStatusBar* statusBar1() const { return statusBar_; }

  // automation::WindowPort
  using QMainWindow::setEnabled;
  void setStatusText(std::string_view text) override;
  void setGauge(std::string_view gauge, int percent) override;
  void setCaption(std::string_view control, std::string_view text) override;
  void setEnabled(std::string_view control, bool enabled) override;
  void slideAway() override;
  bool forceForeground() override;
  void pumpMessages() override;
  void showMessage(std::string_view text) override;
  void pickWaits(std::string_view prompt) override;
  std::string text(std::string_view control) const override;
  bool checked(std::string_view control) const override;
  int itemIndex(std::string_view control) const override;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void buildWindow();
  void buildMenus();
  void buildToolBar(QWidget* coolBar);
  void buildTrayMenu();
  void bindCommands();
  void FormCreate();
  void FormResize();
  // The edges of the frame the desktop draws around the window (none offscreen).
  QMargins frameEdges() const;
  void quit();
  void runConversion(const ConversionHandler& handler);
  // Runs a handler, giving whatever it raises to the default error report.
  void handle(const std::function<void()>& action);
  QAction* addCommand(QAction* action, void (TFormTabulix::*handler)());

  FormServices services_;
  std::unique_ptr<MessageBoxes> ownBoxes_;
  std::unique_ptr<OptionsStore> ownOptions_;
  std::unique_ptr<ManualStore> ownManual_;
  std::unique_ptr<widgets::TrayShell> ownTrayShell_;
  std::unique_ptr<ForegroundShell> ownForeground_;

  widgets::ProgramWindow program_;
  widgets::QtSlideHost slideHost_;
  widgets::TSmartMinimize smartMinimize_;         // SmartMinimize1
  std::unique_ptr<widgets::TTrayIcon> trayIcon_;  // TrayIcon1
  UdpEchoResponder echo_;                         // IdEchoUDPServer1
  automation::RunState runState_;

  std::uint8_t optionsChanged_ = 0;
  std::uint8_t closeAllowed_ = 0;
  std::filesystem::path optionsFile_;
  // The options file was there but could not be read (damaged, or no options file at all): it
  // is kept as it is, never replaced on quit.
  bool optionsUnreadable_ = false;
  bool converting_ = false;

  QTabWidget* pageControl_ = nullptr;
  QTextEdit* manual_ = nullptr;
  TStatusBar* statusBar_ = nullptr;
  QMenu* trayMenu_ = nullptr;
  OptionWatch* optionWatch_ = nullptr;
  DesktopFrame* frame_ = nullptr;
};

}  // namespace gw::app
