/*
 * Builds the Excel tab's option controls on `box`: the zoom-mode control directly on it, a border
 * group with colour and thickness controls and a nested group of three line-weight edits, and an
 * image group box holding the text-fitting controls. Labels and groups take fixed pixel positions
 * relative to their parent.
 */
#include <QGroupBox>

#include "app/option_builders.h"
#include "app/option_tabs.h"
#include "automation/control_names.h"
#include "widgets/image_group_box.h"

namespace gw::app {

void buildExcelOptions(QWidget* box) {
  addOptionControl(box, automation::controls::RGSizeZoomMode);

  auto* border = new QGroupBox(QStringLiteral("表格边框设置"), box);
  border->setObjectName(QStringLiteral("GBTabBorder"));
  border->setGeometry(224, 16, 222, 112);
  addOptionControl(border, automation::controls::CBXBorderColor);
  addOptionControl(border, automation::controls::CBXBorderThick);
  auto* weights = new QGroupBox(QStringLiteral("边框宽度"), border);
  weights->setObjectName(QStringLiteral("GroupBoxWeights"));
  weights->setGeometry(6, 58, 210, 48);
  // The weights group starts disabled, so its labels and edits are inert until something enables
  // it.
  weights->setEnabled(false);
  addLabel(weights, QStringLiteral("细线"), 6, 22);
  addOptionControl(weights, automation::controls::EditThin);
  addLabel(weights, QStringLiteral("中粗"), 74, 22);
  addOptionControl(weights, automation::controls::EditMedium);
  addLabel(weights, QStringLiteral("粗线"), 142, 22);
  addOptionControl(weights, automation::controls::EditThick);

  auto* text = new widgets::TGroupBoxImg(QStringLiteral("字体设置"), box);
  text->setObjectName(QStringLiteral("GBIText"));
  text->setGeometry(2, 84, 216, 99);
  // The text group copies the parent's picture only when `box` is itself an image group box with a
  // bitmap set.
  if (auto* tiled = qobject_cast<widgets::TGroupBoxImg*>(box); tiled && tiled->BitMap())
    text->setBitMap(*tiled->BitMap());
  addLabel(text, QStringLiteral("文字填充因子,越大文字越大"), 4, 20);
  addOptionControl(text, automation::controls::CBXFillFactorExcel);
  addLabel(text, QStringLiteral("文字宽高比例,越大文字越宽"), 4, 46);
  addOptionControl(text, automation::controls::CBXWtoHFactorExcel);
  addOptionControl(text, automation::controls::CBXFontSize);
}

}  // namespace gw::app
