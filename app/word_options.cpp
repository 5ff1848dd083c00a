/*
 * Fills the Word→ACAD options page `box` with one group box holding the word fill factor and the
 * width-to-height factor, each option control added right after its label; the labels sit at y 30
 * and 66.
 */
#include "app/option_builders.h"
#include "app/option_tabs.h"
#include "automation/control_names.h"
#include "widgets/image_group_box.h"

namespace gw::app {

void buildWordOptions(QWidget* box) {
  auto* text = new widgets::TGroupBoxImg(QStringLiteral("字体设置"), box);
  text->setObjectName(QStringLiteral("GroupBoxImg2"));
  text->setGeometry(6, 20, 439, 105);
  text->setBitMap(QImage());  // no tile: an ordinary-looking box
  addLabel(text, QStringLiteral("文字填充因子,越大文字越大"), 12, 30);
  addOptionControl(text, automation::controls::CBXFillFactorWord);
  addLabel(text, QStringLiteral("文字宽高比例,越大文字越宽"), 12, 66);
  addOptionControl(text, automation::controls::CBXWtoHFactorWord);
}

}  // namespace gw::app
