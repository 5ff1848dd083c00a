/*
 * Fills the CAD option area with the Excel sheet settings box: start column and start row edits,
 * horizontal and vertical alignment combo boxes with their labels, and three check boxes for
 * automatic columns, automatic rows and grid lines.
 */
#include "app/option_builders.h"
#include "app/option_tabs.h"
#include "automation/control_names.h"
#include "widgets/image_group_box.h"

namespace gw::app {

void buildCadOptions(QWidget* box) {
  auto* sheet = new widgets::TGroupBoxImg(QStringLiteral("Excel表格设置"), box);
  sheet->setObjectName(QStringLiteral("GroupBoxImg4"));
  sheet->setGeometry(6, 20, 439, 105);
  // An empty image leaves the box without a background tile.
  sheet->setBitMap(QImage());  // no tile: an ordinary-looking box
  addLabel(sheet, QStringLiteral("起始列"), 12, 26);
  addOptionControl(sheet, automation::controls::EditCs);
  addLabel(sheet, QStringLiteral("起始行"), 142, 26);
  addOptionControl(sheet, automation::controls::EditRs);
  addLabel(sheet, QStringLiteral("垂直对齐"), 142, 66);
  addOptionControl(sheet, automation::controls::ComboBoxV);
  addLabel(sheet, QStringLiteral("水平对齐"), 12, 66);
  addOptionControl(sheet, automation::controls::ComboBoxH);
  addOptionControl(sheet, automation::controls::CBAutoCols);
  addOptionControl(sheet, automation::controls::CBAutoRows);
  addOptionControl(sheet, automation::controls::CBGridLines);
}

}  // namespace gw::app
