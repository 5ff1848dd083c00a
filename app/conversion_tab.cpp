/*
 * Builds one conversion tab's widgets under the object names it is given. A page holds the
 * fixed-size settings box at the top left, a stretch below it, and then a raised panel holding the
 * notice label and the pie gauge. The start and Cancel round buttons sit inside the box. Every
 * widget is parented to the page, the box or the panel.
 */
#include "app/conversion_tab.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "app/fonts.h"
#include "app/pictures.h"
#include "widgets/image_group_box.h"
#include "widgets/pie_gauge.h"
#include "widgets/round_button.h"

namespace gw::app {

namespace {

constexpr int kBoxWidth = 450;
constexpr int kBoxHeight = 188;
constexpr int kPanelHeight = 44;

widgets::TDdhRoundBtn* roundButton(QWidget* parent, const char* name, const QString& caption,
                                   int left, const QColor& letters) {
  auto* button = new widgets::TDdhRoundBtn(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(caption);
  // Both buttons share one row at y 132 and are 80 by 50. Start at x 252 ends at 332, which leaves
  // 10 pixels before Cancel at x 342.
  button->setGeometry(left, 132, 80, 50);
  button->setColor(widgets::clYellow);
  button->setFont(liShuFont(20));
  button->setFontColor(letters);
  return button;
}

}  // namespace

void styleOptionBox(QWidget* box) {
  box->setFont(songFont(12, true));
  QPalette palette = box->palette();
  palette.setColor(QPalette::WindowText, Qt::red);
  box->setPalette(palette);
}

ConversionTab buildConversionTab(const ConversionTabNames& names) {
  ConversionTab tab;
  tab.page = new QWidget;
  tab.page->setObjectName(QString::fromLatin1(names.page));
  auto* column = new QVBoxLayout(tab.page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  tab.box = new widgets::TGroupBoxImg(QStringLiteral("系统设置"));
  tab.box->setObjectName(QString::fromLatin1(names.box));
  tab.box->setFixedSize(kBoxWidth, kBoxHeight);
  tab.box->setBitMap(groupBoxTile());
  styleOptionBox(tab.box);
  column->addWidget(tab.box, 0, Qt::AlignLeft | Qt::AlignTop);
  // The stretch between the box and the panel keeps the panel at the bottom of the page, so the
  // order of these additions matters.
  column->addStretch(1);

  tab.start =
      roundButton(tab.box, names.startButton, QString::fromUtf8(names.startCaption), 252, Qt::blue);
  tab.cancel = roundButton(tab.box, names.cancelButton, QStringLiteral("取消"), 342, Qt::red);
  // Cancel starts disabled.
  tab.cancel->setEnabled(false);

  auto* panel = new QFrame;
  panel->setObjectName(QString::fromLatin1(names.panel));
  panel->setFixedHeight(kPanelHeight);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  column->addWidget(panel);

  tab.label = new QLabel(panel);
  tab.label->setObjectName(QString::fromLatin1(names.label));
  tab.label->move(8, 8);
  tab.label->setFont(songFont(14));
  QPalette red = tab.label->palette();
  // The notice text is drawn in red.
  red.setColor(QPalette::WindowText, Qt::red);
  tab.label->setPalette(red);

  tab.gauge = new widgets::TPieGauge(panel);
  tab.gauge->setObjectName(QString::fromLatin1(names.gauge));
  // The gauge sits 4 pixels below the top of the 44-pixel panel and is 36 pixels high.
  tab.gauge->setGeometry(323, 4, 125, 36);
  return tab;
}

}  // namespace gw::app
