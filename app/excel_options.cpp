#include <QCheckBox>
#include <QGroupBox>

#include "app/option_builders.h"
#include "app/option_items.h"
#include "app/option_tabs.h"
#include "app/radio_group.h"
#include "widgets/image_group_box.h"

namespace gw::app {

void buildExcelOptions(QWidget* box) {
  auto* zoom = new TRadioGroup(
      QStringLiteral("表格尺寸放大模式"),
      {QStringLiteral("填充。填满ACAD中用户选定区域"), QStringLiteral("比例。保持Excel中的纵横比")},
      box);
  zoom->setObjectName(QStringLiteral("RGSizeZoomMode"));
  zoom->setGeometry(2, 16, 216, 66);
  zoom->setItemIndex(0);

  auto* border = new QGroupBox(QStringLiteral("表格边框设置"), box);
  border->setObjectName(QStringLiteral("GBTabBorder"));
  border->setGeometry(224, 16, 222, 112);
  addCheck(border, "CBXBorderColor", QStringLiteral("区别单元格边框颜色"), 8, 18);
  addCheck(border, "CBXBorderThick", QStringLiteral("区别单元格边框宽度"), 8, 38);
  auto* weights = new QGroupBox(QStringLiteral("边框宽度"), border);
  weights->setObjectName(QStringLiteral("GroupBoxWeights"));
  weights->setGeometry(6, 58, 210, 48);
  weights->setEnabled(false);
  addLabel(weights, QStringLiteral("细线"), 6, 22);
  addEdit(weights, "EditThin", QStringLiteral("0.0"), 32, 19, 36);
  addLabel(weights, QStringLiteral("中粗"), 74, 22);
  addEdit(weights, "EditMedium", QStringLiteral("0.15"), 100, 19, 36);
  addLabel(weights, QStringLiteral("粗线"), 142, 22);
  addEdit(weights, "EditThick", QStringLiteral("0.20"), 168, 19, 36);

  auto* text = new widgets::TGroupBoxImg(QStringLiteral("字体设置"), box);
  text->setObjectName(QStringLiteral("GBIText"));
  text->setGeometry(2, 84, 216, 99);
  if (auto* tiled = qobject_cast<widgets::TGroupBoxImg*>(box); tiled && tiled->BitMap())
    text->setBitMap(*tiled->BitMap());
  addLabel(text, QStringLiteral("文字填充因子,越大文字越大"), 4, 20);
  addEditableCombo(text, "CBXFillFactorExcel", fillFactorExcelItems(), QStringLiteral("0.80"), 156,
                   16, 56);
  addLabel(text, QStringLiteral("文字宽高比例,越大文字越宽"), 4, 46);
  addEditableCombo(text, "CBXWtoHFactorExcel", widthToHeightItems(), QStringLiteral("1.00"), 156,
                   42, 56);
  addCheck(text, "CBXFontSize", QStringLiteral("区别文字大小"), 6, 72);
}

}  // namespace gw::app
