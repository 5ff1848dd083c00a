// The main window's controls: menu bar, cool bar with the toolbar, the four tabs, status bar and
// tray menu, and the commands bound to them.
#include <QAbstractButton>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/conversion_tab.h"
#include "app/fonts.h"
#include "app/main_window.h"
#include "app/manual_page.h"
#include "app/option_fonts.h"
#include "app/option_tabs.h"
#include "app/option_watch.h"
#include "app/pictures.h"
#include "app/status_bar.h"
#include "automation/control_names.h"
#include "widgets/image_group_box.h"
#include "widgets/round_button.h"

namespace gw::app {

namespace {

constexpr const char* kContactNotice = "Gridwell 技术支持：请访问产品网站";

struct ToolButtonDesign {
  const char* name;
  const char* hint;
};

constexpr ToolButtonDesign kToolButtons[kToolbarPictures] = {{"TBExcel", "制表:Excel到ACAD"},
                                                             {"TBCAD", "制表:ACAD到Excel"},
                                                             {"TBWord", "Word文字到ACAD"},
                                                             {"TBMinimize", "缩小"},
                                                             {"TBGetManual", "获得说明书"},
                                                             {"TBAbout", "关于..."},
                                                             {"TBQuit", "结束"}};

QAction* namedAction(QObject* owner, const char* name, const QString& text) {
  auto* action = new QAction(text, owner);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

}  // namespace

void TFormTabulix::buildWindow() {
  setObjectName(QStringLiteral("FormTabulix"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowIcon(programIcon());
  setFont(songFont(12));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(230, 230, 230));
  colours.setColor(QPalette::WindowText, Qt::red);
  colours.setColor(QPalette::ButtonText, Qt::red);
  colours.setColor(QPalette::Text, Qt::red);
  setPalette(colours);

  buildMenus();

  auto* central = new QWidget;
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* coolBar = new QWidget;
  coolBar->setObjectName(QStringLiteral("CoolBar1"));
  coolBar->setFixedHeight(33);
  coolBar->setAutoFillBackground(true);
  QPalette tiled = coolBar->palette();
  tiled.setBrush(QPalette::Window, QBrush(coolBarTile()));
  coolBar->setPalette(tiled);
  buildToolBar(coolBar);
  column->addWidget(coolBar);

  pageControl_ = new QTabWidget;
  pageControl_->setObjectName(QStringLiteral("PageControl1"));
  const ConversionTabNames tabs[3] = {
      {"TabSheetExcel", "GroupBoxImgOption", "DRBExcel", "制表", "DRBCanExcel",
       automation::controls::LabelExcel, automation::controls::GaugeExcel, "Panel1"},
      {"TabSheetCAD", "GroupBoxImg3", "DRBCAD", "制表", "DRBCanCAD",
       automation::controls::LabelACAD, automation::controls::GaugeCAD, "Panel3"},
      {"TabSheetWord", "GroupBoxImg1", "DRBWord", "Word", "DRBCanWord",
       automation::controls::LabelWord, automation::controls::GaugeWord, "Panel2"},
  };
  const char* tabCaptions[3] = {"Excel→ACAD", "ACAD→Excel", "Word→ACAD"};
  void (*optionBuilders[3])(QWidget*) = {buildExcelOptions, buildCadOptions, buildWordOptions};
  for (int i = 0; i < 3; ++i) {
    ConversionTab tab = buildConversionTab(tabs[i]);
    optionBuilders[i](tab.box);
    useRegularFontInside(tab.box);
    pageControl_->addTab(tab.page, QString::fromUtf8(tabCaptions[i]));
  }
  pageControl_->addTab(buildManualPage(&manual_), QStringLiteral("使用说明"));
  column->addWidget(pageControl_, 1);
  setCentralWidget(central);
  useOwnFonts(this);

  statusBar_ = new TStatusBar;
  statusBar_->setObjectName(QStringLiteral("StatusBar1"));
  statusBar_->setPanelText(0, QString::fromUtf8(kContactNotice));
  setStatusBar(statusBar_);

  buildTrayMenu();
}

void TFormTabulix::buildMenus() {
  auto* bar = new QMenuBar(this);
  bar->setObjectName(QStringLiteral("MainMenuTabulix"));
  auto* file = bar->addMenu(QStringLiteral("&F 文件"));
  file->setObjectName(QStringLiteral("MFile"));
  file->addAction(namedAction(this, "MFileExcel", QStringLiteral("&Excel表格到ACAD")));
  file->addAction(namedAction(this, "MFileCAD", QStringLiteral("&ACAD表格到Excel")));
  file->addAction(namedAction(this, "MFileWord", QStringLiteral("&Word文字到ACAD")));
  file->addAction(namedAction(this, "MFileMinimize", QStringLiteral("&M 缩小")));
  file->addAction(namedAction(this, "MFileGetManual", QStringLiteral("&G 获得说明书")));
  file->addSeparator();
  file->addAction(namedAction(this, "MFileQuit", QStringLiteral("&Q 结束")));
  bar->addAction(namedAction(this, "MAbout", QStringLiteral("&A 关于...")));
  setMenuBar(bar);
}

void TFormTabulix::buildToolBar(QWidget* coolBar) {
  auto* row = new QHBoxLayout(coolBar);
  row->setContentsMargins(2, 4, 2, 4);
  auto* toolBar = new QToolBar(coolBar);
  toolBar->setObjectName(QStringLiteral("ToolBar1"));
  toolBar->setIconSize(QSize(16, 16));
  toolBar->setMovable(false);
  toolBar->setStyleSheet(QStringLiteral("QToolBar { background: transparent; border: none; }"));
  const QList<QIcon> pictures = toolbarPictures();  // ImageListToolBar
  for (int i = 0; i < kToolbarPictures; ++i) {
    const QString hint = QString::fromUtf8(kToolButtons[i].hint);
    QAction* action = namedAction(this, kToolButtons[i].name, hint);
    action->setIcon(pictures[i]);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    toolBar->addAction(action);
    QWidget* button = toolBar->widgetForAction(action);
    button->setObjectName(QString::fromLatin1(kToolButtons[i].name));
    button->setFixedSize(23, 23);
  }
  row->addWidget(toolBar);
  row->addStretch(1);
}

void TFormTabulix::buildTrayMenu() {
  trayMenu_ = new QMenu(this);
  trayMenu_->setObjectName(QStringLiteral("PopupMenuTray"));
  trayMenu_->addAction(namedAction(this, "About", QStringLiteral("&A 关于Gridwell")));
  trayMenu_->addAction(namedAction(this, "Restore", QStringLiteral("&R 还原窗口")));
  trayMenu_->addAction(namedAction(this, "Cancel", QStringLiteral("&C 取消")));
  trayMenu_->addAction(namedAction(this, "Quit", QStringLiteral("&Q 关闭")));
}

QAction* TFormTabulix::addCommand(QAction* action, void (TFormTabulix::*handler)()) {
  connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  return action;
}

void TFormTabulix::bindCommands() {
  struct Binding {
    const char* control;
    void (TFormTabulix::*handler)();
  };
  const Binding bindings[] = {
      {"DRBExcel", &TFormTabulix::ButtonDrawExcelClick},
      {"TBExcel", &TFormTabulix::ButtonDrawExcelClick},
      {"MFileExcel", &TFormTabulix::ButtonDrawExcelClick},
      {"DRBCAD", &TFormTabulix::DRBCADClick},
      {"TBCAD", &TFormTabulix::DRBCADClick},
      {"MFileCAD", &TFormTabulix::DRBCADClick},
      {"DRBWord", &TFormTabulix::DRBWordClick},
      {"TBWord", &TFormTabulix::DRBWordClick},
      {"MFileWord", &TFormTabulix::DRBWordClick},
      {"DRBCanExcel", &TFormTabulix::DRBCanExcelClick},
      {"DRBCanCAD", &TFormTabulix::DRBCanExcelClick},
      {"DRBCanWord", &TFormTabulix::DRBCanExcelClick},
      {"Cancel", &TFormTabulix::DRBCanExcelClick},
      {"TBMinimize", &TFormTabulix::MFileMinimizeClick},
      {"MFileMinimize", &TFormTabulix::MFileMinimizeClick},
      {"TBGetManual", &TFormTabulix::TBGetManualClick},
      {"MFileGetManual", &TFormTabulix::TBGetManualClick},
      {"TBAbout", &TFormTabulix::TBAboutClick},
      {"MAbout", &TFormTabulix::TBAboutClick},
      {"TBQuit", &TFormTabulix::MFileQuitClick},
      {"MFileQuit", &TFormTabulix::MFileQuitClick},
      {"About", &TFormTabulix::AboutClick},
      {"Restore", &TFormTabulix::RestoreClick},
      {"Quit", &TFormTabulix::QuitClick},
  };
  for (const Binding& binding : bindings) {
    const QString name = QString::fromLatin1(binding.control);
    if (auto* action = findChild<QAction*>(name)) {
      addCommand(action, binding.handler);
    } else if (auto* button = findChild<widgets::TDdhRoundBtn*>(name)) {
      connect(button, &QAbstractButton::clicked, this,
              [this, handler = binding.handler] { (this->*handler)(); });
    }
  }
  connect(pageControl_, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
  optionWatch_ = new OptionWatch(
      this, [this] { optionsChanged_ = 1; }, services_.beep);
}

}  // namespace gw::app
