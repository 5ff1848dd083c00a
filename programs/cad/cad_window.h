// The window of gridwell-cad: the drawing over the command line, the File menu (New, Open,
// Save, Save As, Close, the recently used drawings, Quit) with the usual shortcuts, and the
// drawing's name in the title, marked while it has changes that are not saved. A changed
// drawing is not closed without asking. The open drawing's application is the running
// "AutoCAD.Application" of this process; the window shows the prompts of its picks and
// answers them from the view.
#pragma once

#include <QMainWindow>
#include <QMessageBox>
#include <QSettings>
#include <functional>
#include <memory>
#include <optional>

#include "platform/running_objects.h"
#include "programs/cad/command_line.h"
#include "programs/cad/core/open_drawing.h"
#include "programs/cad/drawing_view.h"
#include "standins/cad/interactive_picks.h"

class QMenu;

namespace gw::cadview {

inline constexpr std::string_view kProgId = "AutoCAD.Application";
inline constexpr int kRecentFilesKept = 8;

class CadWindow : public QMainWindow,
                  public cad::DrawingObserver,
                  public cad::InteractivePicks::Observer {
  Q_OBJECT

 public:
  // What the window asks the person. The defaults are dialogs; tests answer in their place.
  struct Questions {
    std::function<QString()> openPath;                          // empty: cancelled
    std::function<QString(const QString& suggested)> savePath;  // empty: cancelled
    // Save, Discard or Cancel for a drawing with changes.
    std::function<QMessageBox::StandardButton(const QString& name)> saveChanges;
    std::function<void(const QString& text)> showError;
  };

  // `settings` keeps the recently used drawings and must outlive the window.
  CadWindow(std::shared_ptr<cad::InteractivePicks> picks, std::optional<std::string> version,
            QSettings* settings, QWidget* parent = nullptr);
  ~CadWindow() override;

  Questions& questions() { return questions_; }

  // Opens a drawing in place of the open one (asking first when that one has changes).
  // False, with the error shown, when it cannot be opened; the open drawing stays then.
  bool openFile(const QString& path);
  bool newDrawing();
  bool closeDrawing();
  bool save();
  bool saveAs();

  const std::shared_ptr<OpenDrawing>& drawing() const { return drawing_; }
  DrawingView* view() const { return view_; }
  CommandLine* commandLine() const { return commandLine_; }
  QStringList recentFiles() const;
  QMenu* recentMenu() const { return recentMenu_; }

  void entityChanged(cad::EntityId id) override;
  void selectionsChanged() override;
  void redrawRequested() override;
  void pickWaiting(const cad::PickRequest& request) override;
  void pickEnded(const cad::PickRequest& request, const std::optional<cad::Point3>& point) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  void setDrawing(std::shared_ptr<OpenDrawing> drawing);
  // True when the open drawing may go: unchanged, saved, or its changes discarded.
  bool mayLeaveDrawing();
  bool saveTo(const QString& path);
  void drawingSaved();
  void updateTitle();
  void remember(const QString& path);
  void forget(const QString& path);
  void rebuildRecentMenu();
  void answerTyped(QPointF world);
  void abortPick();

  std::shared_ptr<cad::InteractivePicks> picks_;
  OpenDrawing::Setup setup_;
  QSettings* settings_;
  Questions questions_;
  std::shared_ptr<OpenDrawing> drawing_;
  std::optional<RunningObjectTable::Cookie> running_;
  DrawingView* view_;
  CommandLine* commandLine_;
  QMenu* recentMenu_ = nullptr;
  QList<QAction*> drawingActions_;  // those that need an open drawing
};

}  // namespace gw::cadview
