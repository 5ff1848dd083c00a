// The main window as it opens: its controls, their names, captions, items and first states.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include "app/radio_group.h"
#include "app/status_bar.h"
#include "automation/product_notice.h"
#include "tests/app/form_fixture.h"
#include "widgets/image_group_box.h"
#include "widgets/pie_gauge.h"
#include "widgets/round_button.h"

namespace gw::app {
namespace {

using gw::testing::FormFixture;

// The entries from `first` to `last` hundredths in steps of `step`, as "d.dd".
std::vector<std::string> hundredths(int first, int last, int step) {
  std::vector<std::string> items;
  for (int value = first; value <= last; value += step) {
    char text[8];
    std::snprintf(text, sizeof text, "%d.%02d", value / 100, value % 100);
    items.emplace_back(text);
  }
  return items;
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

QStringList actionTexts(const QList<QAction*>& actions) {
  QStringList texts;
  for (QAction* a : actions) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return texts;
}

QStringList actionNames(const QList<QAction*>& actions) {
  QStringList names;
  for (QAction* a : actions) names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
  return names;
}

// Checks the top-level window's identity and look: its object name and caption, a grey (230, 230,
// 230) background, red window text, a 12-pixel font, and a title bar that offers minimize and the
// system menu but no maximize button.
TEST(FormControls, WindowCaptionSizeAndLook) {
  FormFixture f;
  EXPECT_EQ(f.form->objectName(), "FormTabulix");
  EXPECT_EQ(f.form->windowTitle(), "Gridwell(Tabulix)V2016.04.13.40");
  EXPECT_EQ(f.form->palette().color(QPalette::Window), QColor(230, 230, 230));
  EXPECT_EQ(f.form->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_EQ(f.form->font().family(), "宋体");
  // pixelSize() returns -1 when a font was sized in points, so matching 12 proves the form sets
  // its font size in pixels.
  EXPECT_EQ(f.form->font().pixelSize(), 12);
  const Qt::WindowFlags flags = f.form->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

// Asks for a larger size, a smaller one and one that matches only the width. Each time the outer
// frame must come back as 468×368, so the window keeps a fixed size that includes its frame.
TEST(FormControls, ResizingSnapsBackTo468By368) {
  FormFixture f;
  f.form->show();
  for (QSize asked : {QSize(600, 500), QSize(200, 100), QSize(468, 200)}) {
    f.form->resize(asked);
    // The streamed width shows which requested size failed.
    EXPECT_EQ(f.form->frameGeometry().size(), QSize(468, 368)) << asked.width();
  }
}

// The count is asserted first so that the indexed loop below cannot ask for a tab that does not
// exist.
TEST(FormControls, TabsInOrderWithTheExcelTabActive) {
  FormFixture f;
  auto* tabs = f.find<QTabWidget>("PageControl1");
  ASSERT_EQ(tabs->count(), 4);
  const char* pages[] = {"TabSheetExcel", "TabSheetCAD", "TabSheetWord", "TabSheetDoc"};
  const char* captions[] = {"Excel→ACAD", "ACAD→Excel", "Word→ACAD", "使用说明"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(tabs->widget(i)->objectName(), pages[i]);
    EXPECT_EQ(tabs->tabText(i), QString::fromUtf8(captions[i]));
  }
  EXPECT_EQ(tabs->currentIndex(), 0);
}

// Each row lists the controls of one conversion tab: its page, option box, start and cancel
// buttons, the start caption, label, gauge and bottom panel. The same checks then run over all
// three tabs.
TEST(FormControls, ConversionTabsHoldTheirFixedControls) {
  FormFixture f;
  struct Tab {
    const char *page, *box, *start, *startCaption, *cancel, *label, *gauge, *panel;
  };
  const Tab tabs[] = {
      {"TabSheetExcel", "GroupBoxImgOption", "DRBExcel", "制表", "DRBCanExcel", "LabelExcel",
       "GaugeExcel", "Panel1"},
      {"TabSheetCAD", "GroupBoxImg3", "DRBCAD", "制表", "DRBCanCAD", "LabelACAD", "GaugeCAD",
       "Panel3"},
      {"TabSheetWord", "GroupBoxImg1", "DRBWord", "Word", "DRBCanWord", "LabelWord", "GaugeWord",
       "Panel2"},
  };
  // All three tabs share one layout. The cancel button's left edge at 342 sits 10 pixels past the
  // start button's right edge, which is at 252 + 80 = 332.
  for (const Tab& t : tabs) {
    QWidget* page = f.find<QWidget>(t.page);
    auto* box = f.find<widgets::TGroupBoxImg>(t.box);
    EXPECT_EQ(box->parentWidget(), page);
    EXPECT_EQ(box->title(), "系统设置");
    EXPECT_EQ(box->size(), QSize(450, 188));
    // Asserted before BitMap() is dereferenced on the next lines.
    ASSERT_TRUE(box->BitMap().has_value());
    EXPECT_EQ(box->BitMap()->size(), QSize(47, 42));
    EXPECT_EQ(box->BitMap()->depth(), 24);

    auto* start = f.find<widgets::TDdhRoundBtn>(t.start);
    auto* cancel = f.find<widgets::TDdhRoundBtn>(t.cancel);
    EXPECT_EQ(start->text(), QString::fromUtf8(t.startCaption));
    EXPECT_EQ(cancel->text(), "取消");
    EXPECT_EQ(start->geometry(), QRect(252, 132, 80, 50));
    EXPECT_EQ(cancel->geometry(), QRect(342, 132, 80, 50));
    // The start button is yellow with blue text and the cancel button has red text, so the two can
    // be told apart at a glance.
    EXPECT_EQ(start->Color(), widgets::clYellow);
    EXPECT_EQ(start->fontColor(), QColor(Qt::blue));
    EXPECT_EQ(cancel->fontColor(), QColor(Qt::red));
    EXPECT_EQ(start->font().family(), "隶书");
    EXPECT_EQ(start->font().pixelSize(), 20);
    // In the first state the start button is enabled and cancel is disabled. The conversion tests
    // expect the same pair once a run ends.
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());

    QWidget* panel = f.find<QWidget>(t.panel);
    EXPECT_EQ(panel->height(), 44);
    auto* label = f.find<QLabel>(t.label);
    EXPECT_EQ(label->parentWidget(), panel);
    EXPECT_EQ(label->pos(), QPoint(8, 8));
    // All three panels show the same notice text from automation::kProductNotice.
    EXPECT_EQ(label->text(), QString::fromUtf8(automation::kProductNotice));
    auto* gauge = f.find<widgets::TPieGauge>(t.gauge);
    // The gauge starts at x 323 and is 125 wide, so it ends at 448, inside the 450-wide option box
    // above it.
    EXPECT_EQ(gauge->geometry(), QRect(323, 4, 125, 36));
    // No run has happened yet. A complete run drives the gauge to 100.
    EXPECT_EQ(gauge->Progress(), 0);
  }
}

// Only GBIText carries a tile picture. GroupBoxImg4 and GroupBoxImg2 share the same rectangle on
// different tabs and have no picture.
TEST(FormControls, InnerBoxesAndTheirTiles) {
  FormFixture f;
  auto* text = f.find<widgets::TGroupBoxImg>("GBIText");
  EXPECT_EQ(text->title(), "字体设置");
  EXPECT_EQ(text->geometry(), QRect(2, 84, 216, 99));
  EXPECT_TRUE(text->BitMap().has_value());
  for (const char* name : {"GroupBoxImg4", "GroupBoxImg2"}) {
    auto* box = f.find<widgets::TGroupBoxImg>(name);
    EXPECT_EQ(box->geometry(), QRect(6, 20, 439, 105)) << name;
    EXPECT_FALSE(box->BitMap().has_value()) << name;
  }
  // findChild<QGroupBox*> only finds these boxes if their class derives from QGroupBox, so these
  // lookups also check that inheritance.
  EXPECT_EQ(f.find<QGroupBox>("GroupBoxImg4")->title(), "Excel表格设置");
  EXPECT_EQ(f.find<QGroupBox>("GroupBoxImg2")->title(), "字体设置");
  EXPECT_EQ(f.find<QGroupBox>("GBTabBorder")->title(), "表格边框设置");
  EXPECT_EQ(f.find<QGroupBox>("GroupBoxWeights")->title(), "边框宽度");
}

TEST(FormControls, OptionControlsCaptionsItemsAndFirstStates) {
  FormFixture f;
  auto* zoom = f.find<TRadioGroup>("RGSizeZoomMode");
  EXPECT_EQ(zoom->title(), "表格尺寸放大模式");
  EXPECT_EQ(zoom->items(),
            QStringList({"填充。填满ACAD中用户选定区域", "比例。保持Excel中的纵横比"}));
  // Index 0 means the first item, the fill-the-area mode, is selected when the window opens.
  EXPECT_EQ(zoom->itemIndex(), 0);

  const struct {
    const char* name;
    const char* caption;
  } checks[] = {{"CBXBorderColor", "区别单元格边框颜色"},
                {"CBXBorderThick", "区别单元格边框宽度"},
                {"CBXFontSize", "区别文字大小"},
                {"CBAutoCols", "最合适列宽"},
                {"CBAutoRows", "最合适行高"}};
  // Every one of the five check boxes must start unticked. The name is streamed so a failure shows
  // which box it was.
  for (const auto& c : checks) {
    auto* box = f.find<QCheckBox>(c.name);
    EXPECT_EQ(box->text(), QString::fromUtf8(c.caption)) << c.name;
    EXPECT_FALSE(box->isChecked()) << c.name;
  }

  const struct {
    const char* name;
    const char* text;
  } edits[] = {{"EditThin", "0.0"},
               {"EditMedium", "0.15"},
               {"EditThick", "0.20"},
               {"EditCs", "1"},
               {"EditRs", "1"}};
  // The texts are compared as strings, so "0.0" against "0.00", or "0.20" against "0.2", counts as
  // a difference.
  for (const auto& e : edits) EXPECT_EQ(f.find<QLineEdit>(e.name)->text(), e.text) << e.name;

  const struct {
    const char* name;
    std::vector<std::string> items;
    const char* text;
  } combos[] = {
      // 0.30 to 1.50 in steps of 0.05 (25 entries)
      {"CBXFillFactorExcel", hundredths(30, 150, 5), "0.80"},
      // 0.30 to 2.00 in steps of 0.05, then to 2.50 in steps of 0.10 (40 entries)
      {"CBXWtoHFactorExcel", joined(hundredths(30, 200, 5), hundredths(210, 250, 10)), "1.00"},
      // 0.10 to 1.00 in steps of 0.10 (10 entries)
      {"CBXFillFactorWord", hundredths(10, 100, 10), "0.50"},
      {"CBXWtoHFactorWord", joined(hundredths(30, 200, 5), hundredths(210, 250, 10)), "1.00"}};
  // Each of these lists is built with hundredths(), so its entries are compared against the exact
  // strings that helper produces.
  for (const auto& c : combos) {
    auto* combo = f.find<QComboBox>(c.name);
    // Editable means the user may type a value that is not in the list, which is why currentText
    // is checked rather than an index.
    EXPECT_TRUE(combo->isEditable()) << c.name;
    // Asserted before the loop, so c.items[i] stays in range for every i the combo box has.
    ASSERT_EQ(combo->count(), static_cast<int>(c.items.size())) << c.name;
    for (int i = 0; i < combo->count(); ++i)
      EXPECT_EQ(combo->itemText(i).toStdString(), c.items[static_cast<std::size_t>(i)]);
    EXPECT_EQ(combo->currentText(), c.text) << c.name;
  }

  auto* vertical = f.find<QComboBox>("ComboBoxV");
  auto* horizontal = f.find<QComboBox>("ComboBoxH");
  EXPECT_FALSE(vertical->isEditable());
  EXPECT_FALSE(horizontal->isEditable());
  // Only the first three items are read. An extra fourth item would not fail this test.
  QStringList v, h;
  for (int i = 0; i < 3; ++i) {
    v << vertical->itemText(i);
    h << horizontal->itemText(i);
  }
  EXPECT_EQ(v, QStringList({"上", "居中", "下"}));
  EXPECT_EQ(h, QStringList({"左", "居中", "右"}));
  EXPECT_EQ(vertical->currentText(), "居中");
  EXPECT_EQ(horizontal->currentText(), "左");

  // The border-width box starts disabled. The last check expects optionsChanged() to report no
  // change once the window has filled in its first values.
  EXPECT_FALSE(f.find<QGroupBox>("GroupBoxWeights")->isEnabled());
  EXPECT_FALSE(f.form->optionsChanged());
}

TEST(FormControls, GridLinesBoxIsTickedAndFitsBesideTheBestFitBoxes) {
  FormFixture f;
  auto* lines = f.find<QCheckBox>("CBGridLines");
  EXPECT_EQ(lines->text(), "按表格线分格");
  EXPECT_TRUE(lines->isChecked());
  auto* box = f.find<QWidget>("GroupBoxImg4");
  ASSERT_EQ(lines->parentWidget(), box);
  // rect() is in the box's own coordinates, the same ones as the child's geometry(), so this
  // checks that the check box lies wholly inside its box. The width is streamed because the width
  // is what would overflow.
  EXPECT_TRUE(box->rect().contains(lines->geometry())) << lines->geometry().width();
  // None of the neighbouring controls in the same box may overlap the grid-lines check box.
  for (const char* other :
       {"EditCs", "EditRs", "ComboBoxV", "ComboBoxH", "CBAutoCols", "CBAutoRows"}) {
    EXPECT_FALSE(lines->geometry().intersects(f.find<QWidget>(other)->geometry())) << other;
  }
  // The controls of before keep their places.
  EXPECT_EQ(f.find<QWidget>("CBAutoCols")->pos(), QPoint(300, 24));
  EXPECT_EQ(f.find<QWidget>("CBAutoRows")->pos(), QPoint(300, 64));
}

TEST(FormControls, MenusToolbarAndTrayMenu) {
  FormFixture f;
  f.form->show();
  // Lets the events queued by show() run before the menu bar, menus and tray are inspected.
  QCoreApplication::processEvents();
  auto* bar = f.find<QMenuBar>("MainMenuTabulix");
  // Asserted so that indexing [0] and [1] below stays in range.
  ASSERT_EQ(bar->actions().size(), 2);
  auto* file = f.find<QMenu>("MFile");
  EXPECT_EQ(file->title(), "&F 文件");
  // The first entry on the bar is the File menu itself, reached through its menuAction().
  EXPECT_EQ(bar->actions()[0], file->menuAction());
  EXPECT_EQ(bar->actions()[1]->objectName(), "MAbout");
  EXPECT_EQ(bar->actions()[1]->text(), "&A 关于...");
  // The "-" marks the single separator, which sits between the manual entry and Quit.
  EXPECT_EQ(actionNames(file->actions()),
            QStringList({"MFileExcel", "MFileCAD", "MFileWord", "MFileMinimize", "MFileGetManual",
                         "-", "MFileQuit"}));
  EXPECT_EQ(actionTexts(file->actions()),
            QStringList({"&Excel表格到ACAD", "&ACAD表格到Excel", "&Word文字到ACAD", "&M 缩小",
                         "&G 获得说明书", "-", "&Q 结束"}));

  auto* tray = f.find<QMenu>("PopupMenuTray");
  EXPECT_EQ(actionNames(tray->actions()), QStringList({"About", "Restore", "Cancel", "Quit"}));
  EXPECT_EQ(actionTexts(tray->actions()),
            QStringList({"&A 关于Gridwell", "&R 还原窗口", "&C 取消", "&Q 关闭"}));
  // The fixture's fake tray shell exposes the menu and hint that the window handed to its tray
  // icon. The popup menu must be the same object as PopupMenuTray.
  EXPECT_EQ(f.form->trayIcon().PopupMenu(), tray);
  EXPECT_EQ(f.form->trayIcon().Hint(), "Gridwell");

  auto* toolBar = f.find<QWidget>("ToolBar1");
  // The tool bar sits inside CoolBar1. The bar is 33 high and each button is 23 high.
  EXPECT_EQ(toolBar->parentWidget(), f.find<QWidget>("CoolBar1"));
  EXPECT_EQ(f.find<QWidget>("CoolBar1")->height(), 33);
  const struct {
    const char* name;
    const char* hint;
  } buttons[] = {{"TBExcel", "制表:Excel到ACAD"},
                 {"TBCAD", "制表:ACAD到Excel"},
                 {"TBWord", "Word文字到ACAD"},
                 {"TBMinimize", "缩小"},
                 {"TBGetManual", "获得说明书"},
                 {"TBAbout", "关于..."},
                 {"TBQuit", "结束"}};
  // Starting at -1 lets a first button at x 0 still pass the strictly-greater check.
  int left = -1;
  for (const auto& b : buttons) {
    auto* button = f.find<QToolButton>(b.name);
    // Every tool button must be driven by the action of the same name. Its tooltip and status tip
    // carry the same hint text.
    QAction* action = f.action(b.name);
    EXPECT_EQ(button->defaultAction(), action) << b.name;
    EXPECT_EQ(action->toolTip(), QString::fromUtf8(b.hint)) << b.name;
    EXPECT_EQ(action->statusTip(), QString::fromUtf8(b.hint)) << b.name;
    EXPECT_FALSE(action->icon().isNull()) << b.name;
    EXPECT_EQ(button->height(), 23) << b.name;
    EXPECT_GT(button->x(), left) << b.name;  // left to right in this order
    left = button->x();
  }
}

TEST(FormControls, StatusBarPanelsAndTheManual) {
  FormFixture f;
  auto* status = f.find<TStatusBar>("StatusBar1");
  EXPECT_EQ(status->height(), 19);
  EXPECT_EQ(f.find<QWidget>("StatusPanel0")->width(), 220);
  EXPECT_EQ(f.find<QWidget>("StatusPanel1")->width(), 50);
  EXPECT_FALSE(status->panelText(0).isEmpty());  // the contact notice
  EXPECT_TRUE(status->panelText(1).isEmpty());

  auto* manual = f.find<QTextEdit>("REManual");
  EXPECT_TRUE(manual->isReadOnly());
  EXPECT_EQ(manual->palette().color(QPalette::Base), QColor(213, 245, 253));
  // Splitting on '\n' gives 16 pieces, meaning 15 line breaks. The trailing and leading spaces in
  // the expected lines are part of the text.
  const QStringList lines = manual->toPlainText().split('\n');
  // Asserted before lines[15] is read.
  ASSERT_EQ(lines.size(), 16);
  EXPECT_EQ(lines[0], "1 Excel→ACAD");
  EXPECT_EQ(lines[7], "(2) 按下本程序的\"制表\"按钮，等待窗口最小化到屏幕右下角");
  EXPECT_EQ(lines[11], "(2) 在Word中选定中要绘制的部分文字。注意，不要拷贝，选择即可");
  EXPECT_TRUE(lines[13].endsWith("指定左上角、右下角    "));
  EXPECT_EQ(lines[14], "    ");
  EXPECT_EQ(lines[15], "    你的效率，我的自信。");
}

TEST(FormControls, EveryGivenControlCarriesItsName) {
  FormFixture f;
  for (const char* name :
       {"FormTabulix", "CoolBar1", "ToolBar1", "PageControl1", "StatusBar1", "MainMenuTabulix",
        "PopupMenuTray", "REManual", "GBTabBorder", "GroupBoxWeights", "RGSizeZoomMode"}) {
    // findChild searches only the descendants, not the object itself, so the form's own name is
    // checked separately.
    EXPECT_TRUE(f.form->objectName() == name || f.form->findChild<QObject*>(name) != nullptr)
        << name;
  }
}

}  // namespace
}  // namespace gw::app
