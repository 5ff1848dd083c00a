// The window of gridwell-cad: the drawing over the command line, the File menu of every
// stand-in program (DocumentWindow: New, Open, Save, Save As, Close, the recently used
// drawings, Quit; a changed drawing is not closed without asking) and a View menu. The open
// drawing's application is the running "AutoCAD.Application" of this process; the window shows the
// prompts of its picks and answers them from the view.
#pragma once

#include <QSettings>
#include <memory>
#include <optional>

#include "platform/running_objects.h"
#include "programs/cad/command_line.h"
#include "programs/cad/core/open_drawing.h"
#include "programs/cad/core/program_arguments.h"
#include "programs/cad/drawing_view.h"
#include "programs/common/document_window.h"
#include "standins/cad/interactive_picks.h"

namespace gw::programs::cad {

class CadWindow : public programs::DocumentWindow,
                  public gw::cad::DrawingObserver,
                  public gw::cad::InteractivePicks::Observer {
  Q_OBJECT

 public:
  // `settings` keeps the recently used drawings and must outlive the window.
  CadWindow(std::shared_ptr<gw::cad::InteractivePicks> picks, std::optional<std::string> version,
            QSettings* settings, QWidget* parent = nullptr);
  ~CadWindow() override;

  // File > New and Close (the rest of the File menu is DocumentWindow's).
  bool newDrawing() { return newDocument(); }
  bool closeDrawing() { return closeDocument(); }

  const std::shared_ptr<OpenDrawing>& drawing() const { return drawing_; }
  DrawingView* view() const { return view_; }
  CommandLine* commandLine() const { return commandLine_; }

  void entityChanged(gw::cad::EntityId id) override;
  void selectionsChanged() override;
  void redrawRequested() override;
  void pickWaiting(const gw::cad::PickRequest& request) override;
  void pickEnded(const gw::cad::PickRequest& request,
                 const std::optional<gw::cad::Point3>& point) override;

 protected:
  programs::OpenDocument* savedDocument() const override { return drawing_.get(); }
  bool hasDocument() const override { return drawing_ != nullptr; }
  QString documentName() const override;
  void loadDocument(const QString& path) override;
  void createDocument() override;
  void dropDocument() override { setDrawing(nullptr); }
  void closing() override { picks_->abort(); }

 private:
  void buildMenus();
  void setDrawing(std::shared_ptr<OpenDrawing> drawing);
  void answerTyped(QPointF world);
  void abortPick();

  std::shared_ptr<gw::cad::InteractivePicks> picks_;
  OpenDrawing::Setup setup_;
  std::shared_ptr<OpenDrawing> drawing_;
  std::optional<RunningObjectTable::Cookie> running_;
  DrawingView* view_;
  CommandLine* commandLine_;
  QList<QAction*> drawingActions_;  // of the View menu: they need an open drawing
};

}  // namespace gw::programs::cad
